#pragma once

#include <QString>

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// The head of every page: the report's title, the date it was printed and "Page N of M"
// (only "Page N" while the pages are still being counted), over a rule.
class PageHeader {
public:
    // Draws it across `width` points and gives back where the page's content starts.
    static qreal draw(PageSink& sink, qreal width, const QString& title, const QString& printed,
                      int page, int pages);
};

}  // namespace ostrel::reports
