#pragma once

#include <QString>

namespace ostrel::shell {

// "About Ostrel": the version, the register's path and layout version, SQLite's version and the
// licence, in one message box.
class AboutBox {
public:
    static QString title() { return QStringLiteral("About Ostrel"); }
    static QString text();
    static void show();
};

}  // namespace ostrel::shell
