#pragma once

#include <QByteArray>
#include <QString>

namespace ostrel::test {

// Ways a database file gets damaged, made on a file of the layout (the demo register with enough
// scheduled actions for ostreltable to span many pages).
enum class Damage {
    OverwrittenPage,  // a leaf page in the middle of ostreltable, every byte overwritten
    OverwrittenRoot,  // the root page of ostreltable (above all its leaves), overwritten
    ZeroedIndexPage,  // a leaf page of the item index of ostreltable, zeroed
    Truncated,        // cut to half its length
    ZeroLength,
    NotADatabase,  // a text file under the register's name
    PageSizeChanged,
    WalWithLog,  // in write-ahead mode with its -wal file beside it, and a table page overwritten
    CellsOutOfOrder,        // a leaf page of ostreltable whose cells give its row numbers backwards
    CutMidPage,             // cut part way through a leaf page of ostreltable
    ZeroedSchemaPage,       // a leaf page that holds the table definitions, zeroed
    OverwrittenSchemaRoot,  // the first page after the file's header (above those leaves)
};

QByteArray bytesOf(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);

// Adds `rows` scheduled actions.
void addActions(const QString& path, int rows);

struct DamageDone {
    QByteArray bytes;   // the file as damaged
    QByteArray log;     // its -wal file, if it has one
    int lostRows = -1;  // the rows of ostreltable on the overwritten page; -1 unknown
    int rowsInLog = 0;  // grouptable rows written only to the -wal file
};

// Damages the file at path (no handle may hold it open).
DamageDone damage(const QString& path, Damage how);

// Leaves the file at path as a crash leaves it (no handle may hold it open): a transaction's
// changes (every item's description, every action's next date, all history deleted) half written
// to the file from a one-page cache, with the journal that undoes them beside it. True when the
// journal was left.
bool crashMidTransaction(const QString& path);

}  // namespace ostrel::test
