#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "reports/output/PainterSink.h"

using namespace ostrel;
using reports::PageSink;
using reports::PainterSink;

namespace {

// A page of a listing as the report engine draws one, with what makes drawing it hard: columns
// across the whole sheet at fractional places, values set smaller or cut, right-aligned and
// centred texts, right-to-left and mixed scripts (drawn in a fallback font), texts of every
// style, rules and a ruled writing space between them.
void drawPage(PageSink& sink) {
    using Style = PageSink::Style;
    const qreal width = 770;
    sink.text(QRectF(0, 0, width, 24), QStringLiteral("All Actions by Location"), Style::Title);
    sink.text(QRectF(0, 26, width / 2, 12), QStringLiteral("Printed: 1 Mar 2024"), Style::Info);
    sink.text(QRectF(width / 2, 26, width / 2, 12), QStringLiteral("Page 7 of 3335"), Style::Info,
              Qt::AlignRight);
    sink.rule(QLineF(0, 42, width, 42));
    const QStringList values = {
        QStringLiteral("EQ-004217"),
        QStringLiteral("Centre lathe 1500 mm between centres, digital readout"),
        QStringLiteral("Calibrate"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
        QStringLiteral(
            "\u00D6lpumpe f\u00FCr K\u00FChlschmierstoff \u2013 Gr\u00F6\u00DFe 3 \u00BD"),
        QStringLiteral("30 Nov 2019"),
    };
    qreal y = 48;
    for (int row = 0; row < 36; ++row) {
        if (row % 9 == 0) {
            sink.text(QRectF(0, y, width, 15), QStringLiteral("Location: Workshop %1").arg(row),
                      row % 2 ? Style::SubHeading : Style::Heading);
            y += 16.37;
        }
        qreal x = 0.31 * row;
        for (int column = 0; column < 7; ++column) {
            const qreal cell = 97.13 + 3.7 * column;
            const QString& value = values[(row + column) % values.size()];
            const Qt::Alignment alignment = column == 6   ? Qt::AlignRight
                                            : column == 2 ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
            sink.text(QRectF(x, y, cell, 13), value, Style::Body, alignment);
            x += cell + 0.173;
        }
        y += 13.0 + 0.011 * row;
    }
    sink.writingSpace(QRectF(0, y + 4, width, 40), QStringLiteral("Results"), 2);
    sink.text(QRectF(0, y + 48, width, 16), QStringLiteral("There is nothing to report."),
              Style::Note);
    sink.finish();
}

// Draws every text on its own, as soon as it comes: the page as drawn text by text.
class TextByTextSink : public PageSink {
public:
    explicit TextByTextSink(PainterSink& sink) : sink_(sink) {}
    void beginPage() override { sink_.beginPage(); }
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override {
        sink_.text(box, text, style, alignment);
        sink_.finish();
    }
    void rule(const QLineF& line) override { sink_.rule(line); }
    void writingSpace(const QRectF& box, const QString& caption, int lines) override {
        sink_.writingSpace(box, caption, lines);
        sink_.finish();
    }
    void finish() override { sink_.finish(); }

private:
    PainterSink& sink_;
};

QImage pageImage(bool textByText) {
    QImage image(1650, 1150, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(150 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterSink sink(painter, image, nullptr);
    TextByTextSink single(sink);
    sink.beginPage();
    drawPage(textByText ? static_cast<PageSink&>(single) : sink);
    return image;
}

QByteArray pdfPage(const QString& path, bool textByText) {
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        QPainter painter(&writer);
        PainterSink sink(painter, writer);
        TextByTextSink single(sink);
        sink.beginPage();
        drawPage(textByText ? static_cast<PageSink&>(single) : sink);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page's drawing operators: its compressed streams that set text.
QByteArray pageContents(const QByteArray& pdf) {
    QByteArray contents;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const bool compressed = pdf.mid(at - 60, 60).contains("/FlateDecode");
        at = end + 9;
        if (!compressed) continue;
        QByteArray zlib = pdf.mid(start, end - start);
        zlib.prepend(QByteArray("\x00\x10\x00\x00", 4));  // the size qUncompress starts from
        const QByteArray plain = qUncompress(zlib);
        if (plain.contains(" Tf ")) contents += plain;
    }
    return contents;
}

// A number as a PDF page writes it, exactly, in billionths.
qint64 billionths(const QByteArray& number) {
    const bool negative = number.startsWith('-');
    const QByteArray digits = negative ? number.mid(1) : number;
    const qsizetype point = digits.indexOf('.');
    QByteArray whole = point < 0 ? digits : digits.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : digits.mid(point + 1);
    fraction = fraction.leftJustified(9, '0', true);
    const qint64 value = whole.toLongLong() * 1000000000 + fraction.toLongLong();
    return negative ? -value : value;
}

struct PlacedGlyph {
    qint64 size;  // the font's size in the text object
    qint64 x;     // where the page puts it, in billionths of a pixel
    qint64 y;
    auto operator<=>(const PlacedGlyph&) const = default;
};

// Every glyph of the page where a reader of the PDF puts it: each text object starts at the
// origin and each glyph is offset from the one before.
std::vector<PlacedGlyph> placedGlyphs(const QByteArray& contents, int* textObjects) {
    static const QRegularExpression font(QStringLiteral("^/F\\d+ ([0-9.]+) Tf"));
    static const QRegularExpression glyph(QStringLiteral("^(-?[0-9.]+) (-?[0-9.]+) Td <"));
    std::vector<PlacedGlyph> placed;
    qint64 size = 0, x = 0, y = 0;
    *textObjects = 0;
    for (const QByteArray& line : contents.split('\n')) {
        if (line == "BT") {
            x = y = 0;
            ++*textObjects;
            continue;
        }
        const QString text = QString::fromLatin1(line);
        if (const auto m = font.match(text); m.hasMatch()) {
            size = billionths(m.captured(1).toLatin1());
        } else if (const auto g = glyph.match(text); g.hasMatch()) {
            x += billionths(g.captured(1).toLatin1());
            y += billionths(g.captured(2).toLatin1());
            placed.push_back({size, x, y});
        }
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

}  // namespace

class TestPainterSink : public QObject {
    Q_OBJECT

private slots:
    void pageLooksAsDrawnTextByText();
    void pdfPlacesEveryGlyphAsDrawnTextByText();
};

// The texts of a page drawn together, font by font, land on the same pixels as drawn one by one.
void TestPainterSink::pageLooksAsDrawnTextByText() {
    const QImage together = pageImage(false);
    const QImage single = pageImage(true);
    QVERIFY(darkPixels(single) > 20000);
    QCOMPARE(together, single);
}

// In a PDF file every glyph is placed to the same billionth of a pixel as when each text was
// drawn on its own, though the page holds far fewer text objects.
void TestPainterSink::pdfPlacesEveryGlyphAsDrawnTextByText() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int togetherObjects = 0;
    int singleObjects = 0;
    const auto together = placedGlyphs(
        pageContents(pdfPage(folder.filePath("together.pdf"), false)), &togetherObjects);
    const auto single =
        placedGlyphs(pageContents(pdfPage(folder.filePath("single.pdf"), true)), &singleObjects);
    QVERIFY2(single.size() > 4000, qPrintable(QString::number(single.size())));
    QVERIFY(singleObjects > 250);
    QVERIFY2(togetherObjects * 4 < singleObjects,
             qPrintable(QStringLiteral("%1 against %2").arg(togetherObjects).arg(singleObjects)));
    QCOMPARE(together.size(), single.size());
    for (size_t i = 0; i < single.size(); ++i)
        QVERIFY2(together[i] == single[i],
                 qPrintable(QStringLiteral("glyph %1 at %2, %3 in place of %4, %5")
                                .arg(i)
                                .arg(together[i].x)
                                .arg(together[i].y)
                                .arg(single[i].x)
                                .arg(single[i].y)));
}

QTEST_MAIN(TestPainterSink)
#include "tst_paintersink.moc"
