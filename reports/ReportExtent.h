#pragma once

#include <vector>

namespace ostrel::reports {

// What a pass over a report's rows finds: the number of pages, and for a listing the length in
// characters of each column's longest value.
struct ReportExtent {
    int pages = 0;
    std::vector<int> longest;

    bool operator==(const ReportExtent&) const = default;
};

}  // namespace ostrel::reports
