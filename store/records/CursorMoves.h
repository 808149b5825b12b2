#pragma once

#include <optional>

#include "store/records/CursorState.h"
#include "store/records/CursorWrites.h"
#include "store/records/RowShowing.h"

namespace ostrel::store {

// A data control's moves: the row a move leads to (table mode by key along the current index,
// query mode by position among the rows read so far), and the cursor settled on it or, when
// there is none, before the first or past the last row.
class CursorMoves {
public:
    // The row a move leads to, none past either end; its position in query mode.
    struct Target {
        std::optional<ResultRow> row;
        int position = -1;
    };

    CursorMoves(CursorState& state, RowShowing& showing, CursorWrites& cursorWrites)
        : s(state), shown(showing), writes(cursorWrites) {}

    // Leaves the row and moves. Staying inside (the navigator's moves), a step past either end
    // stays on the end row. Otherwise a step past the last row leaves the cursor at EOF (before
    // the first, at BOF), and a step on from there, or MoveFirst or MoveLast over no rows, throws
    // NoCurrentRecord.
    void move(int action, bool stayInside);
    Target firstRow();
    // The target current, its row shown, Reposition raised; missed is where none leaves it.
    void arrive(const Target& target, At missed) {
        settle(target, missed);
        shown.showRow();
        shown.reposition();
    }
    void settle(const Target& target, At missed);
    void arriveEmpty();

private:
    Target step(int action);
    Target lastRow();
    const ResultRow* placeRow() const;  // the current row, or the deleted one whose place is kept

    CursorState& s;
    RowShowing& shown;
    CursorWrites& writes;
};

}  // namespace ostrel::store
