/*
 * Shapes a text for a cell of a given width and caches the outcome. fit() answers from the cache
 * or calls shape(), which tries the style's own size, then smaller ones, then a cut text, each
 * time through laidOut().
 */
#include "reports/output/CellFitter.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "reports/output/ReportFonts.h"

namespace ostrel::reports {

namespace {
// Enough for every distinct text of many pages; a report of more starts afresh when it is full.
constexpr qsizetype KeptFits = 20000;
}  // namespace

CellFitter::CellFitter(QPaintDevice* device) : device_(device) {
    // The index is the Style's number, which shape() uses to find the font again.
    for (size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = QFont(ReportFonts::font(PageSink::Style(i)), device_);
}

// The reference holds only until the next call, which may clear the cache or move its entries.
const CellFitter::Fit& CellFitter::fit(const QString& text, PageSink::Style style, qreal width) {
    // Widths are told apart to a sixteenth of a pixel: 100 and 100.03 both give 1600 and share a
    // fit.
    Key key{text, int(style), qRound(width * 16)};
    auto it = fits_.constFind(key);
    if (it != fits_.constEnd()) return *it;
    if (fits_.size() >= KeptFits) fits_.clear();
    return *fits_.insert(std::move(key), shape(text, style, width));
}

CellFitter::Fit CellFitter::laidOut(const QString& text, const QFont& font, qreal points) const {
    QTextLayout layout(text, font, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Fit fit;
    fit.shown = text;
    fit.points = points;
    // Without a line the fit keeps zero width and no runs.
    if (!line.isValid()) return fit;
    fit.width = line.naturalTextWidth();
    fit.height = line.height();
    fit.runs = line.glyphRuns();
    return fit;
}

CellFitter::Fit CellFitter::shape(const QString& text, PageSink::Style style, qreal width) const {
    const QFont& font = fonts_[size_t(style)];
    const qreal points = ReportFonts::points(style);
    Fit fit = laidOut(text, font, points);
    if (fit.width <= width) return fit;
    // Set it smaller, as far as needed (a second try when hinting leaves it a hair too wide).
    QFont smaller = font;
    // A text 120 pixels wide in a cell of 100 gives 0.833, so 8.5 points become about 7.1. At 150
    // pixels the scale is 0.667, below the smallest, and the loop is skipped for the cut.
    qreal scale = width / fit.width;
    for (int attempt = 0; attempt < 2 && scale >= SmallestScale; ++attempt) {
        smaller.setPointSizeF(points * scale);
        Fit shrunk = laidOut(text, smaller, points * scale);
        if (shrunk.width <= width) return shrunk;
        // If the first try came out at 100.5 pixels, 0.833 becomes about 0.821; the 0.99 gives a
        // little slack.
        scale *= width / shrunk.width * 0.99;
    }
    smaller.setPointSizeF(points * SmallestScale);
    const QString cut = QFontMetricsF(smaller, device_).elidedText(text, Qt::ElideRight, width);
    return laidOut(cut, smaller, points * SmallestScale);
}

}  // namespace ostrel::reports
