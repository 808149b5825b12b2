#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace ostrel::store {

class Connection;
struct FieldDef;
struct TableDef;

// Writes single rows of a table by rowid, each statement committed when it returns. Values are
// brought to the stored form first: empty text is '' (a text field never holds NULL), an empty
// date or number is NULL. The file's own rules refuse what doesn't fit; their errors go to the
// caller and nothing is stored.
class RowWriter {
public:
    using Values = std::vector<std::pair<QString, QVariant>>;  // schema field name, value

    static QVariant stored(const FieldDef& field, const QVariant& value);
    static qint64 insert(Connection& connection, const TableDef& table, const Values& values);
    // Rows of the same fields, one statement prepared for all of them; the same values, keys and
    // rules as insert() row by row. Stops at the first row refused.
    static void insertAll(Connection& connection, const TableDef& table,
                          const std::vector<Values>& rows);
    // False when no row has that rowid any more.
    static bool update(Connection& connection, const TableDef& table, qint64 rowid,
                       const Values& values);
    static bool remove(Connection& connection, const TableDef& table, qint64 rowid);

    // Another user may have written the row since it was read. The write goes ahead only while
    // the row still holds every value it held when read (asRead); otherwise nothing is written.
    enum class Outcome { Written, Changed, Gone };
    static Outcome updateUnchanged(Connection& connection, const TableDef& table, qint64 rowid,
                                   const Values& values, const Values& asRead);
    // The same for taking the row away: it goes only while it holds what it held when read.
    static Outcome removeUnchanged(Connection& connection, const TableDef& table, qint64 rowid,
                                   const Values& asRead);
};

}  // namespace ostrel::store
