#include "store/records/RowSource.h"

#include "store/records/DataControlImpl.h"

namespace ostrel::store {

// ---- reading ----

std::vector<ResultRow> RowSource::windowRows(WindowRead read, const ResultRow* from, qint64 offset,
                                             int limit) const {
    if (!d.state.isOpen() || limit <= 0) return {};
    KeysetQuery& query = *d.state.keyset;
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

std::vector<ResultRow> RowSource::firstRowsOfRefresh(int limit) const {
    // Rows past those the refresh read are read on from its last one, not again from the first.
    if (d.state.isOpen() && d.state.pages && limit > 0)
        if (auto held = d.state.pages->firstReadOn(limit)) return std::move(*held);
    return windowRows(WindowRead::First, nullptr, 0, limit);
}

void RowSource::setFirstRowsShown(int rows) {
    d.state.firstRows = rows;
}

bool RowSource::readsByKey() const {
    return d.state.isOpen() && !d.state.keyset->byOffset();
}

int RowSource::openings() const {
    return d.state.openings;
}

qint64 RowSource::estimatedRowCount() const {
    return d.state.isOpen() ? d.state.keyset->lastRowid() : 0;
}

void RowSource::forEachRow(const std::function<void(const QVariantList& values)>& take) const {
    if (!d.state.isOpen()) return;
    constexpr int Chunk = 1024;
    KeysetQuery& query = *d.state.keyset;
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
    return d.state.cells ? d.state.cells->over(row, d.state.fields) : row.values.toList();
}

// ---- the grid's unsaved cells ----

void RowSource::setPendingCell(const ResultRow& row, const QString& field, const QVariant& value) {
    d.state.requireOpen();
    const ResultRow shown = row;  // writing the cells of the row before may read the grid again
    if (d.state.cells && d.state.cells->rowid != shown.rowid) d.writes.writeCells();
    const FieldDef* f = d.state.table->field(field);
    if (!f) throw fieldNotFound(field);
    // The row's first unsaved cell fixes what the row must still hold when it is written: the
    // values the grid showed, not those stored now, which another user may have written since.
    PendingCells next =
        d.state.cells ? *d.state.cells : PendingCells{shown.rowid, {}, d.writes.asShown(shown)};
    next.set(f->name, value);
    // The cells are written and taken back, so that a value the file refuses, or a row another
    // user changed or deleted since the grid showed it, is told at once and not kept.
    d.state.connection->begin();
    RowWriter::Outcome outcome;
    try {
        outcome = RowWriter::updateUnchanged(*d.state.connection, *d.state.table, next.rowid,
                                             next.values, next.asShown);
    } catch (...) {
        d.state.connection->rollback();
        throw;
    }
    d.state.connection->rollback();
    if (outcome != RowWriter::Outcome::Written) {
        if (d.state.cells && d.state.cells->rowid == next.rowid) d.state.cells.reset();
        d.writes.refuse(next.rowid, outcome);
    }
    d.state.cells = std::move(next);
}

bool RowSource::hasPendingCells() const {
    return d.state.cells.has_value();
}

qint64 RowSource::pendingRowid() const {
    return d.state.cells ? d.state.cells->rowid : 0;
}

void RowSource::writePendingCells() {
    d.writes.writeCells();
}

void RowSource::dropPendingCells() {
    d.state.cells.reset();
}

// ---- deleting ----

void RowSource::deleteRow(const ResultRow& row) {
    d.state.requireOpen();
    const ResultRow shown = row;  // writing the cells of the row before may read the grid again
    const qint64 rowid = shown.rowid;
    if (d.state.cells && d.state.cells->rowid == rowid)
        d.state.cells.reset();
    else
        d.writes.writeCells();
    const auto outcome = RowWriter::removeUnchanged(*d.state.connection, *d.state.table, rowid,
                                                    d.writes.asShown(shown));
    if (outcome != RowWriter::Outcome::Written) d.writes.refuse(rowid, outcome);
    if (d.state.at == At::Row && d.state.current && d.state.current->rowid == rowid) {
        d.state.gapRow = d.state.current;
        d.state.current.reset();
        d.state.at = At::Gap;
        if (d.state.pages) d.state.pages->dropFrom(qMax(0, d.state.position));
    } else {
        if (d.state.pages) d.state.pages->reset();
        // The current row's place in the list may have moved up by one.
        if (d.state.mode == DataControl::Mode::Query && d.state.at == At::Row && d.state.current)
            d.state.position = d.state.rows().locate(d.state.current->rowid);
    }
    emit d.state.q->rowsChanged();
    d.notices.tellOthers(rowid);
}

}  // namespace ostrel::store
