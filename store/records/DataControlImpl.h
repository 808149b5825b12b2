#pragma once

#include "store/records/CursorMoves.h"
#include "store/records/CursorState.h"
#include "store/records/CursorWrites.h"
#include "store/records/DataControl.h"
#include "store/records/RowShowing.h"
#include "store/records/SourceSetUp.h"
#include "store/records/WriteNotices.h"

namespace ostrel::store {

// The inside of a data control, shared by the cursor (DataControl.cpp) and the rows it gives
// grids (RowSource.cpp): the state its workings share and the workings, one job each, each
// calling only those declared before it.
class DataControl::Impl {
public:
    explicit Impl(DataControl* owner) : state(owner) {}

    CursorState state;
    RowShowing shown{state};
    WriteNotices notices{state, shown};
    CursorWrites writes{state, shown, notices};
    CursorMoves moves{state, shown, writes};
    SourceSetUp setUp{state, notices};
};

}  // namespace ostrel::store
