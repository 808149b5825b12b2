#pragma once

#include <QString>

struct sqlite3;

namespace ostrel::store {

// The order key of a text (FoldKey::of) as an SQL function of an SQLite handle,
// "ostrel_order_key(text)" (NULL for NULL), for statements that write the keys of many rows at
// once. The file's layout never names it, so any SQLite still reads, checks and writes the file;
// it can't be called from a file's triggers or views, and its input is bounded.
class OrderKeyFunction {
public:
    static void addTo(sqlite3* db);
    static QString name();
};

}  // namespace ostrel::store
