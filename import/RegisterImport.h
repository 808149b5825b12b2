#pragma once

#include <QString>
#include <functional>

#include "import/ImportReport.h"

namespace ostrel::import {

// Brings an old register in from its Jet file: writes a new register with this system's layout
// in FOLDER, all its rows in one transaction, and the report beside it. The old file is only
// read. An existing register or report in FOLDER is never overwritten; a failed import leaves
// neither behind. Throws store::EngineError; a Jet file that holds none of the register's
// tables is "not a register of this system". What the Jet library writes on the standard error
// output meanwhile is kept out of sight; the progress is called with that output as it was.
class RegisterImport {
public:
    using Progress = std::function<void(qint64 rowsDone, qint64 rowsTotal)>;

    static ImportReport run(const QString& jetPath, const QString& folder,
                            const Progress& progress = {});

    static bool isJetFile(const QString& path);  // by the first bytes of the file
};

}  // namespace ostrel::import
