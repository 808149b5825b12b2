#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "store/schema/DerivedColumn.h"

namespace ostrel::store {

class Connection;

// A correction of a done action: a new history row, the done action as it was with the fields
// corrected, and the note that it supersedes the original, with the reason given. The original
// stays as it was. One transaction; throws EngineError. Returns the new row's key.
class AuditCorrections {
public:
    using Values = std::vector<std::pair<QString, QVariant>>;  // field, value as stored

    // The fields a correction may change: the date, who did it, the results and the notes (the
    // item and the action stay, so the correction stands beside what it corrects).
    static QStringList correctable();

    static qint64 correct(Connection& db, qint64 doneAction, const Values& corrected,
                          const QString& reason);

    // What a list of history rows reads with each row: its entry number ("No.", the row's key)
    // and how corrections link it, "corrects #N", "superseded by #M" or both ("corrects #N;
    // superseded by #M"), empty for a row no correction names.
    static QString entryName() { return QStringLiteral("entry"); }
    static QString markName() { return QStringLiteral("correctionmark"); }
    static std::vector<DerivedColumn> columns();
};

}  // namespace ostrel::store
