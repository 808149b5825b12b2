// Item labels as the user meets them: what each label holds, the items a run chooses, the three
// sheets, and the QR codes read back from the drawn pages by an independent decoder (zbarimg),
// non-ASCII references included; the labels window from the reports form, with its PDF.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "items/RegisterItemForms.h"
#include "reports/RegisterReportForms.h"
#include "reports/labels/ItemLabels.h"
#include "reports/labels/LabelPages.h"
#include "reports/labels/LabelsWindow.h"
#include "store/base/ShortDate.h"
#include "store/layout/RegisterOpener.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/doubles/FakeMainMenu.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/forms/FormDriver.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using reports::ItemLabel;
using reports::ItemLabels;
using reports::LabelPages;
using reports::LabelSheet;
using test::ReportFixture;

namespace {

// The items fill() enters, and so the texts codesReadBack() expects from the decoder. An item
// added there has to be added here too. The order does not matter, as both lists are sorted before
// they are compared.
const QStringList References = {"PUMP-01", "WAAGE-Ä1", "ÉTALON-ß", "ДАТЧИК-7", "GAUGE-07"};

// The rows are spread so that each choice has an answer of its own: two items in Labor and three
// in Workshop, four in Quality and one in Maintenance, one Spare. GAUGE-07 has three calibrations,
// due in 40 days, in 5 days and without a date, with the nearest entered second.
void fill(ReportFixture& f) {
    f.item("PUMP-01", "Coolant pump", "Mechanical", "Workshop", "Maintenance", "In Service", "S1");
    f.item("WAAGE-Ä1", "Präzisionswaage", "Instruments", "Labor", "Quality", "In Service", "S2");
    f.item("ÉTALON-ß", "Étalon de masse", "Instruments", "Labor", "Quality", "In Service", "S3");
    f.item("ДАТЧИК-7", "Датчик давления", "Instruments", "Workshop", "Quality", "Spare", "S4");
    f.item("GAUGE-07", "Pressure gauge", "Instruments", "Workshop", "Quality", "In Service", "S5");
    f.action("PUMP-01", "Inspect seals", -10);
    f.action("WAAGE-Ä1", "Kalibrierung", 20, "Messtechnik");
    f.action("GAUGE-07", "Calibration", 40, "J. Carter");
    f.action("GAUGE-07", "Calibrate zero", 5, "S. Patel");
    f.action("GAUGE-07", "Calibration (external)", QVariant(), "Acme");
    // Gives this row a name in opertemp other than the S. Patel passed to action(), so that
    // labelsHoldTheRegister() can tell which of the two the label shows as doneBy.
    f.folder.exec(QStringLiteral("update ostreltable set opertemp = 'A. Smith' where item = ? "
                                 "and actionreqd = 'Calibrate zero'"),
                  {QStringLiteral("GAUGE-07")});
}

// Reads through a second, read-only connection to the fixture's database, which lasts for this
// call only. It sees what the fixture has committed, and the labels are returned by value, so they
// outlive it.
std::vector<ItemLabel> read(ReportFixture& f, const ItemLabels::Choice& choice = {}) {
    store::Connection db =
        store::RegisterOpener::open(f.folder.databasePath(), store::Connection::Access::ReadOnly);
    return ItemLabels::read(db, choice);
}

// The texts of every QR code zbarimg finds on the image.
QStringList decoded(const QImage& image) {
    // The page goes to zbarimg as a PNG, which loses no pixels, in a directory removed on return.
    // If the image cannot be saved, a text no item has is returned, so the comparison names the
    // cause; if zbarimg does not run, the list is empty and the comparison fails as well.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    if (!image.save(png)) return {QStringLiteral("(not saved)")};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), png});
    zbar.waitForFinished(60000);
    QStringList out =
        QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    out.sort();
    return out;
}

}  // namespace

class TestLabels : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { widgets::FormRegistry::instance().closeAll(); }

    void labelsHoldTheRegister();
    void choiceOfItems();
    void sheets_data();
    void sheets();
    void codesReadBack_data();
    void codesReadBack();
    void windowFromTheReportsForm();
    void labelOfTheItemShown();
};

void TestLabels::labelsHoldTheRegister() {
    ReportFixture f;
    fill(f);
    const std::vector<ItemLabel> labels = read(f);
    // One label for each item, not for each calibration: GAUGE-07 has three of them.
    QCOMPARE(labels.size(), size_t(5));
    QMap<QString, ItemLabel> by;
    for (const ItemLabel& l : labels) by.insert(l.item, l);
    // The calibration due first; actions that are no calibration leave the dates empty.
    QCOMPARE(by["GAUGE-07"].nextDue, ReportFixture::today().addDays(5));
    QCOMPARE(by["GAUGE-07"].doneBy, QStringLiteral("A. Smith"));
    QCOMPARE(by["GAUGE-07"].lastDone, QDate(2024, 1, 15));
    QCOMPARE(by["WAAGE-Ä1"].nextDue, ReportFixture::today().addDays(20));
    QCOMPARE(by["WAAGE-Ä1"].description, QStringLiteral("Präzisionswaage"));
    // PUMP-01 has an action, overdue by ten days, that is no calibration; ДАТЧИК-7 has no action.
    QVERIFY(!by["PUMP-01"].nextDue.isValid());
    QVERIFY(!by["ДАТЧИК-7"].nextDue.isValid());
}

void TestLabels::choiceOfItems() {
    ReportFixture f;
    fill(f);
    const auto items = [&](const ItemLabels::Choice& c) {
        QStringList out;
        for (const ItemLabel& l : read(f, c)) out << l.item;
        return out;
    };
    // É sorts as E, ahead of GAUGE-07, and the Cyrillic reference comes last; by code points
    // ÉTALON-ß would follow WAAGE-Ä1.
    QCOMPARE(items({}), (QStringList{"ÉTALON-ß", "GAUGE-07", "PUMP-01", "WAAGE-Ä1", "ДАТЧИК-7"}));
    // The choice is the field to sort by, the field to filter on and its value; an empty filter
    // field keeps all the items. Labor comes before Workshop, and items of one location are in
    // order of reference.
    QCOMPARE(items({"location", "", ""}),
             (QStringList{"ÉTALON-ß", "WAAGE-Ä1", "GAUGE-07", "PUMP-01", "ДАТЧИК-7"}));
    QCOMPARE(items({"item", "location", "workshop"}),
             (QStringList{"GAUGE-07", "PUMP-01", "ДАТЧИК-7"}));
    // Matching disregards case beyond A to Z as well: ä finds Ä.
    QCOMPARE(items({"item", "item", "waage-ä1"}), QStringList{"WAAGE-Ä1"});
    QCOMPARE(items({"item", "status", "Spare"}), QStringList{"ДАТЧИК-7"});
}

void TestLabels::sheets_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QSizeF>("label");
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("A4 21") << "a4-21" << 21 << QSizeF(63.5, 38.1) << QSizeF(210, 297);
    QTest::newRow("Letter 30") << "letter-30" << 30 << QSizeF(66.675, 25.4) << QSizeF(215.9, 279.4);
    QTest::newRow("roll 62") << "roll-62" << 1 << QSizeF(62, 29) << QSizeF(62, 29);
}

void TestLabels::sheets() {
    QFETCH(QString, key);
    QFETCH(int, perPage);
    QFETCH(QSizeF, label);
    QFETCH(QSizeF, paper);
    const LabelSheet& s = LabelSheet::byKey(key);
    QCOMPARE(s.key, key);
    QCOMPARE(s.perPage(), perPage);
    QVERIFY(qAbs(s.label.width() - label.width()) < 0.01);
    QVERIFY(qAbs(s.label.height() - label.height()) < 0.01);
    // The paper is allowed half a millimetre where the label is allowed 0.01 mm, because QPageSize
    // also works in whole points and a point is about 0.35 mm.
    QVERIFY(qAbs(s.pageSize().size(QPageSize::Millimeter).width() - paper.width()) < 0.5);
    QVERIFY(qAbs(s.pageSize().size(QPageSize::Millimeter).height() - paper.height()) < 0.5);
    // Every label lies on the paper, none over another.
    const QRectF sheet(QPointF(0, 0), s.paper);
    for (int n = 0; n < perPage; ++n) {
        QVERIFY2(sheet.contains(s.labelRect(n)), qPrintable(QString::number(n)));
        // The label before is made 0.01 mm smaller at its right and bottom, so that two labels
        // sharing an edge do not count as overlapping through rounding.
        if (n > 0)
            QVERIFY(!s.labelRect(n).intersects(s.labelRect(n - 1).adjusted(0, 0, -0.01, -0.01)));
    }
    // 45 labels fill as many sheets as they need.
    std::vector<ItemLabel> many(45);
    for (int i = 0; i < 45; ++i) many[size_t(i)].item = QStringLiteral("ITEM-%1").arg(i);
    // Division rounded up: 45 labels take (45 + 20) / 21 = 3 sheets of 21, (45 + 29) / 30 = 2 of
    // 30, and 45 on the roll.
    QCOMPARE(LabelPages(many, s, LabelPages::Kind::ItemLabels).pageCount(),
             (45 + perPage - 1) / perPage);
}

void TestLabels::codesReadBack_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::newRow("A4, item labels") << "a4-21" << int(LabelPages::Kind::ItemLabels);
    QTest::newRow("Letter, calibration due")
        << "letter-30" << int(LabelPages::Kind::CalibrationDue);
    QTest::newRow("roll, item labels") << "roll-62" << int(LabelPages::Kind::ItemLabels);
}

void TestLabels::codesReadBack() {
    QFETCH(QString, key);
    QFETCH(int, kind);
    ReportFixture f;
    fill(f);
    const LabelPages pages(read(f), LabelSheet::byKey(key), LabelPages::Kind(kind));
    QStringList found;
    for (int page = 0; page < pages.pageCount(); ++page)
        found += decoded(pages.pageImage(page, 300));
    found.sort();
    QStringList expected = References;
    expected.sort();
    // Equal sorted lists mean that each reference was read once from all the pages together: none
    // lost, doubled or misread. For the calibration due labels this includes the items that have
    // no calibration date.
    QCOMPARE(found, expected);
}

void TestLabels::windowFromTheReportsForm() {
    ReportFixture f;
    fill(f);
    auto& registry = widgets::FormRegistry::instance();
    registry.closeAll();
    registry.clearFactories();
    test::registerFakeMainMenu(registry, {QStringLiteral("reportsform")});
    reports::registerReportForms(registry);
    registry.show(widgets::FormRegistry::mainMenuName());
    widgets::Form* form = registry.show(QStringLiteral("reportsform"));
    QTest::mouseClick(form->findChild<QPushButton*>("calibrationlabels"), Qt::LeftButton);
    auto* window =
        qobject_cast<reports::LabelsWindow*>(registry.form(QStringLiteral("calibrationdueform")));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Calibration Due"));
    auto* count = window->findChild<QLabel*>("labelCount");
    QCOMPARE(count->text(), QStringLiteral("5 labels on 1 page"));

    // The sheet is chosen here, and the pages follow it.
    auto* sheet = window->findChild<QComboBox*>("labelSheet");
    // findData looks for the key stored with the entry, not the text shown. The change of index
    // makes the window lay out its pages again, one label on each for the roll.
    sheet->setCurrentIndex(sheet->findData(QStringLiteral("roll-62")));
    QCOMPARE(count->text(), QStringLiteral("5 labels on 5 pages"));
    auto* field = window->findChild<QComboBox*>("labelChoiceField");
    field->setCurrentIndex(field->findData(QStringLiteral("department")));
    auto* value = window->findChild<QLineEdit*>("labelChoiceValue");
    value->setText(QStringLiteral("quality"));
    // setText() does not send editingFinished, which in use follows Enter or leaving the field;
    // the choice is applied on that signal, so it is sent by hand. PUMP-01, of Maintenance, then
    // drops out and four labels remain.
    emit value->editingFinished();
    QCOMPARE(window->pages()->labelCount(), 4);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    test::ScriptedFileDialogs names;
    names.answer(pdf);
    QTest::mouseClick(window->findChild<QPushButton*>("labelSavePdf"), Qt::LeftButton);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The line end after Page keeps the page tree's /Type /Pages out of the count. Four labels on
    // the roll make four pages.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 4);
    QTest::mouseClick(window->findChild<QPushButton*>("labelClose"), Qt::LeftButton);
    QVERIFY(!registry.isOpen(QStringLiteral("calibrationdueform")));
}

void TestLabels::labelOfTheItemShown() {
    ReportFixture f;
    fill(f);
    auto& registry = widgets::FormRegistry::instance();
    test::FormDriver items(QStringLiteral("itemform"), {}, [](widgets::FormRegistry& r) {
        items::registerItemForms(r);
        reports::registerReportForms(r);
    });
    auto* label = items.child<QPushButton>("labelButton");
    QVERIFY(label && label->isEnabled());
    // Moves off the item the form opens on, so that the label must follow the item shown and not
    // the first one.
    items.navigate(QStringLiteral("next"));
    const QString shown = items.text();
    items.click(QStringLiteral("labelButton"));
    auto* window =
        qobject_cast<reports::LabelsWindow*>(registry.form(QStringLiteral("itemlabelsform")));
    QVERIFY(window);
    QCOMPARE(window->pages()->labelCount(), 1);
    QCOMPARE(decoded(window->pages()->pageImage(0, 300)), QStringList{shown});
    // Closed while the item is edited, as Find is.
    items.click(QStringLiteral("editc"));
    QVERIFY(!label->isEnabled());
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
