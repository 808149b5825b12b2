/*
 * Maps each text style to one font and measures text in it. look() is the single table behind both
 * the fonts and their sizes, so a change there reaches drawing and measuring alike. Widths are
 * taken on a fixed in-memory device and given in points, so they do not depend on a screen or
 * printer.
 */
#include "reports/layout/ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace ostrel::reports {

namespace {

struct Look {
    const char* family;
    QFont::StyleHint hint;
    qreal points;
    bool bold;
    bool italic;
};

// The switch has no default, so a compiler can warn about a style added without a case; the return
// after it serves such a value.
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

// At 720 dots per inch a point is 10 pixels, so an advance rounded to a whole pixel is off by no
// more than a twentieth of a point.
constexpr qreal MeasuringDpi = 720;

const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // QImage takes its resolution in dots per metre: 720 / 0.0254 rounds to 28346.
        i.setDotsPerMeterX(qRound(MeasuringDpi / 0.0254));
        i.setDotsPerMeterY(qRound(MeasuringDpi / 0.0254));
        return i;
    }();
    return image;
}

}  // namespace

QFont ReportFonts::font(PageSink::Style style) {
    const Look l = look(style);
    QFont font(QString::fromLatin1(l.family));
    font.setStyleHint(l.hint);
    font.setPointSizeF(l.points);
    font.setBold(l.bold);
    font.setItalic(l.italic);
    return font;
}

qreal ReportFonts::points(PageSink::Style style) {
    return look(style).points;
}

// Pixels back to points: an advance of 85 pixels gives 85 * 72 / 720 = 8.5 points.
qreal ReportFonts::width(PageSink::Style style, const QString& text) {
    return QFontMetricsF(font(style), &measuringDevice()).horizontalAdvance(text) * 72 /
           MeasuringDpi;
}

qreal ReportFonts::typicalCharWidth(PageSink::Style style) {
    // Names, descriptions and references of a register: mostly small letters, a capital to each
    // word, some digits and signs.
    static const QString sample =
        QStringLiteral("Centre lathe 1500 mm, Acme Calibration Ltd, EQ-004217 Out for Service");
    // The mean over the whole sample, spaces included.
    return width(style, sample) / sample.size();
}

}  // namespace ostrel::reports
