#pragma once

#include <QString>
#include <optional>

namespace ostrel::store {

// The layout version a register file records of itself (SQLite's user_version), read without
// changing the file; nullopt when the file can't be opened as a database.
class LayoutVersion {
public:
    static std::optional<int> of(const QString& path);
    static QString engineVersion();  // the SQLite library's version
};

}  // namespace ostrel::store
