/*
 * Moves a data control's cursor in two steps: step() finds the target row without changing where
 * the cursor stands, then settle() or arriveEmpty() writes the new place into the shared
 * CursorState. Table mode asks the keyset for the row next to a key, query mode counts positions
 * in ResultPages. move() ties these together: it checks the move, leaves the old row, finds the
 * target and arrives there.
 */
#include "store/records/CursorMoves.h"

namespace ostrel::store {

const ResultRow* CursorMoves::placeRow() const {
    if (s.at == At::Row && s.current) return &*s.current;
    if (s.at == At::Gap && s.gapRow) return &*s.gapRow;
    return nullptr;
}

CursorMoves::Target CursorMoves::firstRow() {
    if (s.mode == DataControl::Mode::Query)
        return {s.rows().row(0) ? std::optional(*s.rows().row(0)) : std::nullopt, 0};
    auto found = s.keyset->first(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

CursorMoves::Target CursorMoves::lastRow() {
    if (s.mode == DataControl::Mode::Query) {
        // The last position is known only after the keys are read to the end: 600 rows give
        // knownCount() 600 and position 599.
        s.rows().fetchAll();
        const int last = s.rows().knownCount() - 1;
        const ResultRow* row = s.rows().row(last);
        return {row ? std::optional(*row) : std::nullopt, last};
    }
    auto found = s.keyset->last(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

CursorMoves::Target CursorMoves::step(int action) {
    switch (action) {
        case DataControl::MoveFirstAction:
            return firstRow();
        case DataControl::MoveLastAction:
            return lastRow();
        case DataControl::MoveNextAction:
            if (s.at == At::Bof) return firstRow();
            if (s.mode == DataControl::Mode::Query) {
                // The row after a deleted one has taken over its position: with the gap at 5, next
                // is 5 and previous 4; from a row at 5, next is 6.
                const int next = s.at == At::Gap ? s.position : s.position < 0 ? 0 : s.position + 1;
                const ResultRow* row = s.rows().row(next);
                return {row ? std::optional(*row) : std::nullopt, next};
            }
            if (const ResultRow* from = placeRow()) {
                auto found = s.keyset->after(*from, 1, true);
                if (!found.empty()) return {std::move(found.front()), 0};
            }
            return {};
        case DataControl::MovePreviousAction:
            if (s.at == At::Eof) return lastRow();
            if (s.mode == DataControl::Mode::Query) {
                if (s.at == At::Row && s.position < 0) return lastRow();
                const int previous = s.position - 1;
                const ResultRow* row = s.rows().row(previous);
                return {row ? std::optional(*row) : std::nullopt, previous};
            }
            if (const ResultRow* from = placeRow()) {
                auto found = s.keyset->before(*from, 1, true);
                if (!found.empty()) return {std::move(found.front()), 0};
            }
            return {};
        default:
            return {};
    }
}

void CursorMoves::settle(const Target& target, At missed) {
    if (target.row) {
        s.current = target.row;
        s.gapRow.reset();
        s.at = At::Row;
        s.position = target.position;
        s.eof = s.bof = false;
    } else {
        s.current.reset();
        s.gapRow.reset();
        s.at = missed;
        s.eof = missed == At::Eof;
        s.bof = missed == At::Bof;
        // Past the end the position is the count of rows known so far; pages is tested because
        // calling rows() would create it.
        s.position = missed == At::Bof ? -1 : (s.pages ? s.pages->knownCount() : -1);
    }
}

// Both flags set together mean there are no rows at all, where settle() sets at most one.
void CursorMoves::arriveEmpty() {
    s.current.reset();
    s.gapRow.reset();
    s.at = At::Eof;
    s.eof = s.bof = true;
    s.position = -1;
}

void CursorMoves::move(int action, bool stayInside) {
    using enum DataControl::Action;
    s.requireOpen();
    // Checked before leave(), so that a refused move doesn't touch what is pending on the row.
    if (!stayInside && ((action == MoveNextAction && s.at == At::Eof) ||
                        (action == MovePreviousAction && s.at == At::Bof)))
        throw noCurrentRecord();
    writes.leave(action);
    Target target = step(action);
    if (!target.row && stayInside && (action == MoveNextAction || action == MovePreviousAction))
        target = step(action == MoveNextAction ? MoveLastAction : MoveFirstAction);
    if (!target.row && (stayInside || action == MoveFirstAction || action == MoveLastAction)) {
        // Read before arriveEmpty() sets at to Eof; showRow() is called only when the cursor had
        // stood on a row.
        const bool hadRow = s.at == At::Row;
        arriveEmpty();
        if (hadRow) shown.showRow();
        if (stayInside) return;
        throw noCurrentRecord();
    }
    arrive(target, action == MovePreviousAction ? At::Bof : At::Eof);
}

}  // namespace ostrel::store
