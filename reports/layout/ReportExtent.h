#pragma once

#include <QtGlobal>
#include <vector>

namespace ostrel::reports {

// What a pass over a report's rows finds: the number of pages, and for a listing the width in
// points of each column's widest value.
struct ReportExtent {
    int pages = 0;
    std::vector<qreal> widest;

    bool operator==(const ReportExtent&) const = default;
};

}  // namespace ostrel::reports
