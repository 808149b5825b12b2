#pragma once

#include <QFont>
#include <QString>

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// The type of each style of text on a report's pages, and the width a text takes in it.
class ReportFonts {
public:
    static QFont font(PageSink::Style style);
    static qreal points(PageSink::Style style);
    // The width of `text` in points, measured at a fine resolution so that hinting at small
    // sizes does not skew it.
    static qreal width(PageSink::Style style, const QString& text);
    // The width of a typical character of the style's running text, in points.
    static qreal typicalCharWidth(PageSink::Style style);
};

}  // namespace ostrel::reports
