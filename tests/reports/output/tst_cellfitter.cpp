/*
 * Checks how text is fitted to a cell's width, first on the fitter alone and then on whole
 * reports. The first test measures a text with ample room, offers it a share of that width and
 * expects it whole, smaller or cut. The second fills a register with long values, runs a listing
 * through the engine and replays the captured report into a sink that fits each body text. Both
 * measure against an image at the same resolution, so no printer or window is needed.
 */
#include <QImage>
#include <QTest>

#include "reports/ReportEngine.h"
#include "reports/layout/ProducedReport.h"
#include "reports/output/CellFitter.h"
#include "reports/output/CountingSink.h"
#include "reports/output/ReportFonts.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"

using namespace ostrel;
using reports::CellFitter;
using reports::PageSink;

namespace {

constexpr qreal Dpi = 300;

// One pixel is enough because nothing is drawn: only the resolution matters to the measuring. 300
// dpi comes to 11811 dots per metre.
QImage device() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return image;
}

// Fits every value of a listing's lines as the printed page does and notes each one that is not
// drawn whole at the running text's own size.
class FittingSink : public reports::CountingSink {
public:
    // Only body text is held to the rule; titles, headings and empty values pass unchecked. A
    // value that was shrunk but is still complete counts as a misfit too.
    void text(const QRectF& box, const QString& text, Style style, Qt::Alignment) override {
        if (style != Style::Body || text.isEmpty()) return;
        // Box widths come at 72 to the inch and the fitter measures in device pixels, so a box 144
        // wide offers 600.
        const CellFitter::Fit& fit = fitter.fit(text, style, box.width() * Dpi / 72);
        if (fit.shown != text || fit.points != reports::ReportFonts::points(style))
            misfits
                << QStringLiteral("%1 (%2 pt as \"%3\")").arg(text).arg(fit.points).arg(fit.shown);
    }

    // Must stay declared before the fitter, which is given its address: members are built in this
    // order and destroyed in reverse.
    QImage image = device();
    CellFitter fitter{&image};
    QStringList misfits;
};

}  // namespace

class TestCellFitter : public QObject {
    Q_OBJECT

private slots:
    void fitsShrinksThenCuts_data();
    void fitsShrinksThenCuts();
    void listingsPrintValuesWhole_data();
    void listingsPrintValuesWhole();
};

void TestCellFitter::fitsShrinksThenCuts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("roomShare");  // the box's width as a share of the text's own
    QTest::addColumn<QString>("outcome");
    const QString text = QStringLiteral("Centre lathe 1500 mm between centres");
    QTest::newRow("room to spare") << text << 1.5 << "whole";
    QTest::newRow("just room") << text << 1.01 << "whole";
    // The two smaller rows hold only while SmallestScale allows shrinking to roughly 0.78 of the
    // full size, and the cut row only while 0.5 is below that limit.
    QTest::newRow("a little short") << text << 0.9 << "smaller";
    QTest::newRow("short by a quarter") << text << 0.78 << "smaller";
    QTest::newRow("far too short") << text << 0.5 << "cut";
}

void TestCellFitter::fitsShrinksThenCuts() {
    QFETCH(QString, text);
    QFETCH(qreal, roomShare);
    QFETCH(QString, outcome);
    QImage image = device();
    CellFitter fitter(&image);
    const PageSink::Style style = PageSink::Style::Body;
    // A width no text here can fill yields the natural width, from which each row's room is worked
    // out.
    const qreal full = fitter.fit(text, style, 1e6).width;
    QVERIFY(full > 0);
    // Kept as a reference, not a copy, because the last check compares its address with that of a
    // repeated call.
    const CellFitter::Fit& fit = fitter.fit(text, style, full * roomShare);
    QVERIFY2(fit.width <= full * roomShare, qPrintable(QString::number(fit.width)));
    QVERIFY(!fit.runs.isEmpty());
    const qreal points = reports::ReportFonts::points(style);
    if (outcome == QLatin1String("whole")) {
        QCOMPARE(fit.shown, text);
        QCOMPARE(fit.points, points);
    } else if (outcome == QLatin1String("smaller")) {
        QCOMPARE(fit.shown, text);
        QVERIFY(fit.points < points);
        QVERIFY(fit.points >= points * CellFitter::SmallestScale);
    } else {
        // Without the closing ellipsis, what is left must be an unaltered beginning of the text.
        // Cutting is expected only once the smallest size is reached.
        QVERIFY(fit.shown.endsWith(QChar(0x2026)));
        QVERIFY(text.startsWith(fit.shown.chopped(1)));
        QCOMPARE(fit.points, points * CellFitter::SmallestScale);
    }
    // Asked again, the same fit comes back without shaping the text anew.
    QCOMPARE(&fitter.fit(text, style, full * roomShare), &fit);
}

// Values of the lengths a register holds are printed whole, at the size of the running text,
// in the listings whose columns are many.
void TestCellFitter::listingsPrintValuesWhole_data() {
    QTest::addColumn<int>("report");
    QTest::newRow("1 items listing") << 1;
    QTest::newRow("2 actions overdue") << 2;
    QTest::newRow("3 overdue within a month") << 3;
    QTest::newRow("4 overdue within a week") << 4;
    QTest::newRow("12 actions by item") << 12;
    QTest::newRow("13 actions by location") << 13;
}

void TestCellFitter::listingsPrintValuesWhole() {
    QFETCH(int, report);
    test::ReportFixture fixture;
    fixture.item("EQ-000123", "Centre lathe 1500 mm between centres", "Mechanical",
                 "Calibration laboratory", "Quality assurance", "Out for Calibration",
                 "SN-2019-004417-B", "2019-11-30");
    fixture.item("EQ-000124", "Torque wrench 20-100 Nm, half-inch drive", "Hand tools", "Tool room",
                 "Maintenance", "In Service", "TW-88213");
    // Due on 25 and 27 February, both less than a week before the fixture's today, to suit the
    // overdue listings.
    fixture.action("EQ-000123", "Annual calibration check", -5, "Calibration engineer");
    fixture.action("EQ-000124", "Verify torque settings", -3);
    // With no where clause this reaches both actions, replacing the short period and method that
    // the fixture's helper wrote.
    fixture.folder.exec(
        QStringLiteral("update ostreltable set opertemp = ?, period = ?, method = ?"),
        {QStringLiteral("Acme Calibration Services"), QStringLiteral("Every six months"),
         QStringLiteral("Calibration to BS 7882")});
    // Has to exist before the run, since its constructor installs it as the viewer that receives
    // the report.
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file(QStringLiteral("report%1.rpt").arg(report)));
    QCOMPARE(engine.run(), quint16(0));
    QCOMPARE(viewer.shown.size(), size_t(1));
    const reports::ProducedReport& produced = *viewer.shown.front();
    // The report is produced twice: the first pass only counts, and its result is handed to the
    // pass that checks the fitting.
    reports::CountingSink counter;
    const auto counted = produced.produce(counter, produced.pageSize());
    FittingSink sink;
    produced.produce(sink, produced.pageSize(), counted);
    // Misfits are gathered over the whole report, so one failure lists them all.
    QVERIFY2(sink.misfits.isEmpty(), qPrintable(sink.misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCellFitter)
#include "tst_cellfitter.moc"
