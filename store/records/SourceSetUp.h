#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "store/reading/KeysetQuery.h"
#include "store/records/CursorState.h"
#include "store/records/WriteNotices.h"

namespace ostrel::store {

// Opening a data control's record source and closing it: the shared handle, the table's or the
// query's fields, order and condition, and the keyset its rows are read by.
class SourceSetUp {
public:
    SourceSetUp(CursorState& state, WriteNotices& writeNotices) : s(state), notices(writeNotices) {}

    // The handle stays open from one refresh to the next on the same file (shared with the other
    // controls open on it); the statements are made anew for the record source.
    void open();
    // Table mode, open: the rows of table walked in the current index's order. The same row
    // stays current; only the order it is walked in changes.
    void reorder(const TableDef& table);
    void closeQuietly();

private:
    void setUpTable();
    void setUpQuery();
    void makeKeyset(const QStringList& orderFields, const QString& condition,
                    const QVariantList& conditionValues, bool byOffset, bool sortMatches);
    void spareKeyset();

    CursorState& s;
    WriteNotices& notices;
    // Keysets let go by earlier refreshes on this handle, with their prepared statements: a
    // refresh of the same source with other values reuses them.
    std::vector<std::unique_ptr<KeysetQuery>> spareKeysets;
};

}  // namespace ostrel::store
