#pragma once

#include <QDate>
#include <QString>

namespace ostrel::store {

// Making database files: the program never does this itself; the ostrel-newdb tool, the demo
// set-up and the tests do.
class DatabaseFile {
public:
    static QString fileName() { return QStringLiteral("ostrel.mdb"); }

    // Writes a new, empty database file with the full layout. Throws EngineError if the file
    // exists already or can't be written.
    static void create(const QString& path);

    // Fills a new file with a small, believable register: reference lists, about thirty items,
    // scheduled actions of which some are overdue, some due today, this week and this month
    // (counted from today), and history rows.
    static void fillDemo(const QString& path, const QDate& today);
};

}  // namespace ostrel::store
