#pragma once

#include <QtGlobal>

namespace ostrel::store {

// A register file's handle checks, before a statement, that the file at its path is still the
// one it opened (SqliteConnection::reopenIfLost): a stat of the path. Outside any scope it checks
// before every statement. While a FileCheckScope lives on the thread (the program runs one
// user action: a handler, see widgets::Handlers) it checks before its first statement of the
// scope, and again after the thread's event loop ran (a box was answered, a progress shown:
// time passed in which the file may have been replaced or removed). So one action reads one
// file, and a file changed between actions is found before the next action's first statement.
// Scopes nest; the outermost one counts.
class FileCheckScope {
public:
    FileCheckScope();
    ~FileCheckScope();
    FileCheckScope(const FileCheckScope&) = delete;
    FileCheckScope& operator=(const FileCheckScope&) = delete;

    // 0 outside any scope (every statement checks); inside one a number of its own, which
    // changes whenever the event loop ran since: a handle checked in this round needn't again.
    static quint64 round();
};

}  // namespace ostrel::store
