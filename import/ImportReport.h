#pragma once

#include <QStringList>
#include <vector>

#include "import/Refusal.h"

namespace ostrel::import {

// What an import did: the rows written, the rows refused with their reasons, and the tables and
// fields the old file lacks (their rows or values are left empty, never guessed).
class ImportReport {
public:
    QString source;        // the old file
    QString registerPath;  // the new register
    qint64 imported = 0;
    qint64 refusedRows = 0;
    std::vector<Refusal> refusals;
    QStringList missingTables;
    QStringList missingFields;  // table.field

    static QString fileName() { return QStringLiteral("ostrel-import-report.txt"); }

    QString summary() const;  // one line
    // The report: the summary, what is missing, then one tab-separated line per refusal
    // (table, row, field, value, reason) under a heading line.
    QString text() const;
};

}  // namespace ostrel::import
