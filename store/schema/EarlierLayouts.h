#pragma once

#include <QStringList>

namespace ostrel::store {

// The layouts of the database file that earlier versions of this system wrote, as the statements
// that made them, so that a file of such a version is recognised exactly before it is brought up
// to date.
class EarlierLayouts {
public:
    // Empty for a version this system never wrote.
    static QStringList statements(int version);
    // The fields (and keys) a table of that version declared; empty where it had no such table.
    static QStringList fields(int version, const QString& table);
};

}  // namespace ostrel::store
