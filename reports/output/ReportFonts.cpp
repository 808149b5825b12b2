/*
 * Maps each text style to a font and measures text in that font without needing the real output
 * device. The look table is the one source for both the fonts and their sizes, so measuring and
 * drawing agree on the type. Widths are taken on a tiny in-memory image of high resolution and
 * turned back into points.
 */
#include "reports/output/ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace ostrel::reports {

namespace {

struct Look {
    qreal points;
    bool bold = false;
    bool italic = false;
    const char* family = "Sans Serif";
    QFont::StyleHint hint = QFont::SansSerif;
};

Look look(PageSink::Style style) {
    using Style = PageSink::Style;
    switch (style) {
        case Style::Title:
            return {.points = 16,
                    .bold = true,
                    .italic = true,
                    .family = "Serif",
                    .hint = QFont::Serif};
        case Style::Info:
            return {.points = 8};
        case Style::Caption:
            return {.points = 8.5, .bold = true};
        case Style::Heading:
            return {.points = 10.5, .bold = true};
        case Style::SubHeading:
            return {.points = 9.5, .bold = true};
        case Style::Body:
            return {.points = 8.5};
        case Style::Label:
            return {.points = 10, .bold = true};
        case Style::Value:
            return {.points = 11};
        case Style::Note:
            return {.points = 9, .italic = true};
    }
    // Each style has its case above; this serves only a value outside the enum.
    return {.points = 9};
}

// Ten pixels to the point: 720 / 72.
constexpr qreal MeasuringDpi = 720;

// Built on the first call and shared after that. Only its resolution matters, as nothing is
// painted on it.
const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 720 dpi becomes
        // 28346.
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
    // The hint guides Qt's choice of a substitute where the family is not installed.
    font.setStyleHint(l.hint);
    font.setPointSizeF(l.points);
    font.setBold(l.bold);
    font.setItalic(l.italic);
    return font;
}

qreal ReportFonts::points(PageSink::Style style) {
    return look(style).points;
}

qreal ReportFonts::width(PageSink::Style style, const QString& text) {
    // The advance comes in pixels of the measuring image: 300 pixels are 300 * 72 / 720 = 30
    // points.
    return QFontMetricsF(font(style), &measuringDevice()).horizontalAdvance(text) * 72 /
           MeasuringDpi;
}

qreal ReportFonts::typicalCharWidth(PageSink::Style style) {
    // Names, descriptions and references of a register: mostly small letters, a capital to each
    // word, some digits and signs.
    static const QString sample =
        QStringLiteral("Centre lathe 1500 mm, Acme Calibration Ltd, EQ-004217 Out for Service");
    // The mean over the sample, spaces included.
    return width(style, sample) / sample.size();
}

}  // namespace ostrel::reports
