/*
 * Draws the sink's calls with a QPainter on a paged device. Callers give positions and sizes in
 * points, and coordinates and pen widths are multiplied by scale_ on their way to the painter,
 * while font sizes are not. Each drawing method sets the pen it needs, so none relies on the
 * colour left by the call before.
 */
#include "reports/PainterSink.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ostrel::reports {

namespace {

struct Look {
    const char* family;
    QFont::StyleHint hint;
    qreal points;
    bool bold;
    bool italic;
};

Look look(PageSink::Style style) {
    using Style = PageSink::Style;
    switch (style) {
        case Style::Title:
            return {"Serif", QFont::Serif, 16, true, true};
        case Style::Info:
            return {"Sans Serif", QFont::SansSerif, 8, false, false};
        case Style::Caption:
            return {"Sans Serif", QFont::SansSerif, 8.5, true, false};
        case Style::Heading:
            return {"Sans Serif", QFont::SansSerif, 10.5, true, false};
        case Style::SubHeading:
            return {"Sans Serif", QFont::SansSerif, 9.5, true, false};
        case Style::Body:
            return {"Sans Serif", QFont::SansSerif, 8.5, false, false};
        case Style::Label:
            return {"Sans Serif", QFont::SansSerif, 10, true, false};
        case Style::Value:
            return {"Sans Serif", QFont::SansSerif, 11, false, false};
        case Style::Note:
            return {"Sans Serif", QFont::SansSerif, 9, false, true};
    }
    return {"Sans Serif", QFont::SansSerif, 9, false, false};
}

}  // namespace

// One point is 1/72 inch, so a device of 300 dpi gets a scale of about 4.17. Painter and device
// are only referenced and have to outlive the sink.
PainterSink::PainterSink(QPainter& painter, QPagedPaintDevice& device)
    : painter_(painter), device_(device), scale_(device.logicalDpiX() / 72.0) {}

QRectF PainterSink::scaled(const QRectF& box) const {
    return QRectF(box.x() * scale_, box.y() * scale_, box.width() * scale_, box.height() * scale_);
}

void PainterSink::setFont(Style style) {
    const Look l = look(style);
    QFont font(QString::fromLatin1(l.family));
    font.setStyleHint(l.hint);
    // Left unscaled, since Qt converts a point size to the device's resolution by itself; scaling
    // it too would enlarge the text twice.
    font.setPointSizeF(l.points);
    font.setBold(l.bold);
    font.setItalic(l.italic);
    painter_.setFont(font);
}

void PainterSink::beginPage() {
    // An active painter already stands on the first page, so newPage() there would leave a blank
    // sheet in front.
    if (started_) device_.newPage();
    started_ = true;
}

void PainterSink::text(const QRectF& box, const QString& text, Style style,
                       Qt::Alignment alignment) {
    if (text.isEmpty()) return;
    // Comes before the measuring, which uses the painter's font at the device's resolution and so
    // gets widths in the units of the scaled box.
    setFont(style);
    const QRectF r = scaled(box);
    // One line per cell: what does not fit ends in an ellipsis.
    const QString shown =
        QFontMetricsF(painter_.font(), &device_).elidedText(text, Qt::ElideRight, r.width());
    painter_.setPen(Qt::black);
    painter_.drawText(r, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void PainterSink::rule(const QLineF& line) {
    painter_.setPen(QPen(Qt::black, 0.75 * scale_));
    painter_.drawLine(QLineF(line.p1() * scale_, line.p2() * scale_));
}

void PainterSink::writingSpace(const QRectF& box, const QString& caption, int lines) {
    const QRectF r = scaled(box);
    painter_.setPen(QPen(Qt::black, 1.0 * scale_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
    setFont(Style::Caption);
    const qreal captionHeight = 14 * scale_;
    painter_.drawText(QRectF(r.left() + 4 * scale_, r.top(), r.width() - 8 * scale_, captionHeight),
                      int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, caption);
    // The ruled lines share the space under the caption evenly.
    painter_.setPen(QPen(Qt::gray, 0.5 * scale_));
    const qreal step = (r.height() - captionHeight) / lines;
    for (int i = 1; i <= lines; ++i) {
        // For a box 114 points high and 5 lines, step is 20 points and the rules lie 30, 50, 70,
        // 90 and 110 below the top, the last one 4 above the lower edge.
        const qreal y = r.top() + captionHeight + step * i - 4 * scale_;
        painter_.drawLine(QLineF(r.left() + 6 * scale_, y, r.right() - 6 * scale_, y));
    }
}

}  // namespace ostrel::reports
