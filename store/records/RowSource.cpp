#include "store/records/RowSource.h"

#include "store/records/DataControlImpl.h"

namespace ostrel::store {

// ---- reading ----

std::vector<ResultRow> RowSource::windowRows(WindowRead read, const ResultRow* from, qint64 offset,
                                             int limit) const {
    if (!d.isOpen() || limit <= 0) return {};
    KeysetQuery& query = *d.keyset;
    std::vector<ResultRow> rows;
    switch (read) {
        case WindowRead::First:
            rows = query.first(limit, true);
            break;
        case WindowRead::Last:
            rows = query.byOffset() ? std::vector<ResultRow>() : query.last(limit, true);
            break;
        case WindowRead::After:
            if (from)
                rows = query.byOffset() ? query.atOffset(offset, limit, true)
                                        : query.after(*from, limit, true);
            break;
        case WindowRead::Before:
            if (from && !query.byOffset()) rows = query.before(*from, limit, true);
            break;
        case WindowRead::AtOffset:
            rows = query.atOffset(qMax<qint64>(0, offset), limit, true);
            break;
    }
    if (read == WindowRead::Last || read == WindowRead::Before)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

bool RowSource::readsByKey() const {
    return d.isOpen() && !d.keyset->byOffset();
}

int RowSource::openings() const {
    return d.openings;
}

qint64 RowSource::estimatedRowCount() const {
    return d.isOpen() ? d.keyset->lastRowid() : 0;
}

void RowSource::forEachRow(const std::function<void(const QVariantList& values)>& take) const {
    if (!d.isOpen()) return;
    constexpr int Chunk = 1024;
    KeysetQuery& query = *d.keyset;
    qint64 offset = 0;
    std::vector<ResultRow> rows =
        query.byOffset() ? query.atOffset(0, Chunk, true) : query.first(Chunk, true);
    while (!rows.empty()) {
        for (const ResultRow& row : rows) take(shownValues(row));
        if (int(rows.size()) < Chunk) return;
        offset += qint64(rows.size());
        rows = query.byOffset() ? query.atOffset(offset, Chunk, true)
                                : query.after(rows.back(), Chunk, true);
    }
}

QVariantList RowSource::shownValues(const ResultRow& row) const {
    return d.cells ? d.cells->over(row, d.fields) : row.values.toList();
}

// ---- the grid's unsaved cells ----

void RowSource::setPendingCell(const ResultRow& row, const QString& field, const QVariant& value) {
    d.requireOpen();
    const ResultRow shown = row;  // writing the cells of the row before may read the grid again
    if (d.cells && d.cells->rowid != shown.rowid) d.writeCells();
    const FieldDef* f = d.table->field(field);
    if (!f) throw fieldNotFound(field);
    // The row's first unsaved cell fixes what the row must still hold when it is written: the
    // values the grid showed, not those stored now, which another user may have written since.
    PendingCells next = d.cells ? *d.cells : PendingCells{shown.rowid, {}, d.asShown(shown)};
    next.set(f->name, value);
    // The cells are written and taken back, so that a value the file refuses, or a row another
    // user changed or deleted since the grid showed it, is told at once and not kept.
    d.connection->begin();
    RowWriter::Outcome outcome;
    try {
        outcome = RowWriter::updateUnchanged(*d.connection, *d.table, next.rowid, next.values,
                                             next.asShown);
    } catch (...) {
        d.connection->rollback();
        throw;
    }
    d.connection->rollback();
    if (outcome != RowWriter::Outcome::Written) {
        if (d.cells && d.cells->rowid == next.rowid) d.cells.reset();
        d.refuse(next.rowid, outcome);
    }
    d.cells = std::move(next);
}

bool RowSource::hasPendingCells() const {
    return d.cells.has_value();
}

qint64 RowSource::pendingRowid() const {
    return d.cells ? d.cells->rowid : 0;
}

void RowSource::writePendingCells() {
    d.writeCells();
}

void RowSource::dropPendingCells() {
    d.cells.reset();
}

// ---- deleting ----

void RowSource::deleteRow(const ResultRow& row) {
    d.requireOpen();
    const ResultRow shown = row;  // writing the cells of the row before may read the grid again
    const qint64 rowid = shown.rowid;
    if (d.cells && d.cells->rowid == rowid)
        d.cells.reset();
    else
        d.writeCells();
    const auto outcome =
        RowWriter::removeUnchanged(*d.connection, *d.table, rowid, d.asShown(shown));
    if (outcome != RowWriter::Outcome::Written) d.refuse(rowid, outcome);
    if (d.at == At::Row && d.current && d.current->rowid == rowid) {
        d.gapRow = d.current;
        d.current.reset();
        d.at = At::Gap;
        if (d.pages) d.pages->dropFrom(qMax(0, d.position));
    } else {
        if (d.pages) d.pages->reset();
        // The current row's place in the list may have moved up by one.
        if (d.mode == DataControl::Mode::Query && d.at == At::Row && d.current)
            d.position = d.rows().locate(d.current->rowid);
    }
    emit d.q->rowsChanged();
    d.tellOthers(rowid);
}

}  // namespace ostrel::store
