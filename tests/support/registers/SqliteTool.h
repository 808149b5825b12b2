#pragma once

#include <QString>

namespace ostrel::test {

struct SqliteToolRun {
    int exitCode = 0;
    QString out, err;  // trimmed
};

// The standard sqlite3 program on the file, as anyone may run it.
SqliteToolRun sqliteTool(const QString& path, const QString& sql);

}  // namespace ostrel::test
