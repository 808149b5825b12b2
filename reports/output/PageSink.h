#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>

namespace ostrel::reports {

// Where the pages of a report go, one after another: painted on a printer or a PDF file, written
// out as text, or only counted. Positions are in points (1/72 inch) from the top left corner of
// the printable area.
class PageSink {
public:
    enum class Style { Title, Info, Caption, Heading, SubHeading, Body, Label, Value, Note };

    virtual ~PageSink() = default;

    virtual void beginPage() = 0;
    virtual void text(const QRectF& box, const QString& text, Style style,
                      Qt::Alignment alignment = Qt::AlignLeft) = 0;
    virtual void rule(const QLineF& line) = 0;
    // A space ruled for writing by hand, with its caption in the top left corner.
    virtual void writingSpace(const QRectF& box, const QString& caption, int lines) = 0;
    virtual void finish() = 0;
};

}  // namespace ostrel::reports
