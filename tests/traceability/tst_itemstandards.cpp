// The item window's traceability: marking an item as a standard, and the files kept with it
// (attached, opened through a copy, saved out unchanged, reported when damaged).

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "items/RegisterItemForms.h"
#include "shell/register/RegisterBackupCommand.h"
#include "store/attachments/AttachmentStore.h"
#include "store/base/ShortDate.h"
#include "store/layout/RegisterOpener.h"
#include "store/traceability/ImpactReview.h"
#include "store/traceability/Standards.h"
#include "tests/support/forms/FormDriver.h"
#include "tests/traceability/TraceabilityFormFixture.h"
#include "traceability/TraceabilityObjectNames.h"

using namespace ostrel;
using test::TraceabilityFormFixture;
using Names = traceability::AttachmentsNames;

namespace {

// Opens the item window over two items, ALPHA-1 and STD-1. Both are stored before the driver
// builds the window, which then starts on ALPHA-1; one step "next" leads to STD-1.
struct ItemWindow {
    explicit ItemWindow(TraceabilityFormFixture& f) : fixture(f) {
        f.rows.item("ALPHA-1");
        f.rows.item("STD-1");
        // The driver calls the lambda with the registry it works on, so the item forms are
        // registered there before "itemform" is opened.
        driver = std::make_unique<test::FormDriver>(
            "itemform", QStringList{"itemform"},
            [](widgets::FormRegistry& r) { items::registerItemForms(r); });
    }
    QComboBox* kind() const { return driver->child<QComboBox>("standardKind"); }
    void choose(const QString& shown) const {
        const int i = kind()->findText(shown);
        QVERIFY(i >= 0);
        kind()->setCurrentIndex(i);
        // setCurrentIndex doesn't emit activated, the signal a user's own pick gives, so it is
        // emitted by hand. Without it a window that listens for the pick would store nothing.
        emit kind()->activated(i);
    }
    // Opens the attachments of the item now shown, so navigate first. Gives the dialog found on
    // screen; callers that need certainty check it for null.
    QWidget* attachments() {
        driver->click("itemAttachmentsButton");
        return TraceabilityFormFixture::shown(Names::Dialog);
    }
    TraceabilityFormFixture& fixture;
    std::unique_ptr<test::FormDriver> driver;
};

}  // namespace

class ItemStandardsTest : public QObject {
    Q_OBJECT

private slots:
    void markingAStandard();
    void attachOpenAndSaveOut();
    void damagedAttachmentIsReported();
    void sha256AfterBackupRegister();
    void deletingAnItemKeptByRecords_data();
    void deletingAnItemKeptByRecords();
};

void ItemStandardsTest::markingAStandard() {
    TraceabilityFormFixture f;
    ItemWindow w(f);
    QCOMPARE(w.driver->text(), QString("ALPHA-1"));
    QCOMPARE(w.kind()->currentText(), QString("Not a standard"));
    w.driver->navigate("next");
    QCOMPARE(w.driver->text(), QString("STD-1"));
    w.choose("Reference standard");
    // The box shows "Reference standard" but the table keeps the short word "reference", tied to
    // the item by its id.
    QCOMPARE(f.folder
                 .scalar("SELECT s.kind FROM standards s JOIN itemtable i ON i.id = "
                         "s.itemid WHERE i.item = 'STD-1'")
                 .toString(),
             QString("reference"));
    QCOMPARE(f.folder.count("standards"), 1);
    // The box has to follow the item shown: ALPHA-1 stays unmarked, and STD-1's kind is read back
    // on return.
    w.driver->navigate("previous");
    QCOMPARE(w.kind()->currentText(), QString("Not a standard"));
    w.driver->navigate("next");
    QCOMPARE(w.kind()->currentText(), QString("Reference standard"));
    // A second choice changes the mark already there. The query names no item, which works because
    // STD-1's row is the only one.
    w.choose("Outside service");
    QCOMPARE(f.folder.scalar("SELECT kind FROM standards").toString(), QString("service"));
    w.choose("Not a standard");
    // Being no standard is stored as the absence of a row, not as a kind of its own.
    QCOMPARE(f.folder.count("standards"), 0);
    // While a new item is being added there is nothing to mark yet.
    w.driver->click("cmdAdd");
    // The new item has no stored row yet that a mark could refer to.
    QVERIFY(!w.kind()->isEnabled());
    QVERIFY(f.dialogs.messages().isEmpty());
}

void ItemStandardsTest::attachOpenAndSaveOut() {
    TraceabilityFormFixture f;
    ItemWindow w(f);
    // Moves to STD-1, so that the join further down can tell its file from one wrongly kept with
    // ALPHA-1, the item shown first.
    w.driver->navigate("next");
    QWidget* dialog = w.attachments();
    QVERIFY(dialog);
    auto* list = dialog->findChild<QTreeWidget*>(Names::List);
    QVERIFY(list->topLevelItemCount() == 0);

    QByteArray bytes;
    // The conversion to char keeps the low eight bits, and as 13 is odd, all 256 byte values
    // occur, zero bytes and line ends among them. A store that treated the file as text would
    // spoil it.
    for (int i = 0; i < 300000; ++i) bytes.append(char(i * 13));
    // toAttach is the file that the Attach button will be given, so it is set before the click.
    f.toAttach = f.fileOf("LAB cert 2000.pdf", bytes);
    dialog->findChild<QPushButton*>(Names::Attach)->click();
    const QStringList shown = TraceabilityFormFixture::rowsOf(list);
    QCOMPARE(shown.size(), 1);
    const QString sha = QString::fromLatin1(TraceabilityFormFixture::sha256Of(f.toAttach));
    // 300000 bytes are 292.97 times 1024, shown as 293.0 KB. The name and size come first in the
    // row and the SHA-256 last; the date between them is checked separately.
    QVERIFY2(shown[0].startsWith("LAB cert 2000.pdf|293.0 KB|") && shown[0].endsWith('|' + sha),
             qPrintable(shown[0]));
    QCOMPARE(f.folder.scalar("SELECT sha256 FROM attachments").toString(), sha);
    // Only the day is compared, as the stored text goes on with a time after the T.
    QVERIFY(
        f.folder.scalar("SELECT addedat FROM attachments").toString().startsWith("2000-03-15T"));
    QVERIFY(shown[0].contains(store::ShortDate::format(QDate(2000, 3, 15))));
    QCOMPARE(f.folder
                 .scalar("SELECT i.item FROM attachments a JOIN itemtable i ON i.id = "
                         "a.itemid")
                 .toString(),
             QString("STD-1"));

    // Opened: the viewer gets a copy of its own, byte for byte.
    dialog->findChild<QPushButton*>(Names::Open)->click();
    QCOMPARE(f.opened.size(), 1);
    // The copy keeps the file's name, but its path differs from the source, so what the viewer
    // does to it can't touch the file that was attached.
    QVERIFY(f.opened[0].endsWith("/LAB cert 2000.pdf"));
    QVERIFY(f.opened[0] != f.toAttach);
    QCOMPARE(QString::fromLatin1(TraceabilityFormFixture::sha256Of(f.opened[0])), sha);
    // Saved out unchanged where the user says.
    const QString out = f.folder.path() + "/saved.pdf";
    f.fileDialogs.answer(out);
    dialog->findChild<QPushButton*>(Names::Save)->click();
    // The name offered for saving is the one the file was attached under, whatever the user then
    // chooses.
    QCOMPARE(f.fileDialogs.suggested(), QStringList{"LAB cert 2000.pdf"});
    QCOMPARE(QString::fromLatin1(TraceabilityFormFixture::sha256Of(out)), sha);

    // A file that can't be read: one message, nothing stored.
    f.toAttach = f.folder.path() + "/gone.pdf";
    dialog->findChild<QPushButton*>(Names::Attach)->click();
    // The count covers the whole test, so it also shows that attaching, opening and saving brought
    // up no message before.
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY(f.dialogs.messages()[0].contains("gone.pdf"));
    QCOMPARE(f.folder.count("attachments"), 1);
    QCOMPARE(list->topLevelItemCount(), 1);
}

void ItemStandardsTest::damagedAttachmentIsReported() {
    TraceabilityFormFixture f;
    ItemWindow w(f);
    QWidget* dialog = w.attachments();
    f.toAttach = f.fileOf("photo.png", QByteArray(5000, 'p'));
    dialog->findChild<QPushButton*>(Names::Attach)->click();
    // The bytes are changed behind the store's back, while the SHA-256 in the attachments table
    // stays that of the p's. Comparing the two is what gives the damage away.
    f.folder.exec("UPDATE attachmentchunks SET bytes = ?", {QByteArray(5000, 'q')});
    dialog->findChild<QPushButton*>(Names::Open)->click();
    QVERIFY(f.opened.isEmpty());  // never shown as if it were sound
    const QString out = f.folder.path() + "/saved.png";
    f.fileDialogs.answer(out);
    dialog->findChild<QPushButton*>(Names::Save)->click();
    // A refused save leaves no file behind, not even a part of one.
    QVERIFY(!QFileInfo::exists(out));
    // One message for the refused Open and one for the refused Save.
    QCOMPARE(f.dialogs.messages().size(), 2);
    for (const QString& m : f.dialogs.messages())
        QVERIFY2(m.contains("photo.png is damaged"), qPrintable(m));
}

// Attached in the item window, backed up with the main menu's Backup Register, opened from the
// backup: every attachment's SHA-256 matches, and it saves out byte for byte.
void ItemStandardsTest::sha256AfterBackupRegister() {
    OSTREL_FILE_ONLY();  // a server's register is backed up with pg_dump
    TraceabilityFormFixture f;
    ItemWindow w(f);
    QWidget* dialog = w.attachments();
    QStringList sums;
    // Files of 700000 and 2100000 bytes, so that both a moderate and a larger one go through the
    // backup.
    for (int n : {1, 3}) {
        QByteArray bytes;
        // 251 is a prime, so the pattern doesn't repeat in step with blocks of a power of two: two
        // neighbouring blocks that changed places would alter the sum.
        for (int i = 0; i < n * 700000; ++i) bytes.append(char(i % 251));
        f.toAttach = f.fileOf(QString("cert%1.pdf").arg(n), bytes);
        sums << QString::fromLatin1(TraceabilityFormFixture::sha256Of(f.toAttach));
        dialog->findChild<QPushButton*>(Names::Attach)->click();
    }
    const QString backup = f.folder.path() + "/backup.mdb";
    f.fileDialogs.answer(backup);
    shell::RegisterBackupCommand::run();
    QVERIFY(QFileInfo::exists(backup));
    // From here on the backup is read through a connection of its own, not the register that the
    // window has open.
    store::Connection copy = store::RegisterOpener::open(backup);
    const auto kept =
        store::AttachmentStore::ofItem(copy, store::Standards::itemId(copy, "ALPHA-1"));
    QCOMPARE(int(kept.size()), 2);
    // sums was filled in the order of attaching, and the entries of kept are expected in that same
    // order.
    for (size_t i = 0; i < kept.size(); ++i) {
        QCOMPARE(kept[i].sha256, sums[int(i)]);
        // isSound checks what the backup holds, and saving out then shows that the same bytes also
        // reach a file.
        QVERIFY(store::AttachmentStore::isSound(copy, kept[i].id));
        const QString out = f.folder.path() + QString("/from-backup%1.pdf").arg(i);
        store::AttachmentStore::saveAs(copy, kept[i].id, out);
        QCOMPARE(QString::fromLatin1(TraceabilityFormFixture::sha256Of(out)), sums[int(i)]);
    }
}

// What STD-1 is to the register before its deletion is asked for in the item window.
using Kept = std::function<void(TraceabilityFormFixture&, qint64 standard)>;
// Lets the function travel through QTest's data table. The alias is needed as well: the comma
// inside the function type would split the macro's argument in two.
Q_DECLARE_METATYPE(Kept)

void ItemStandardsTest::deletingAnItemKeptByRecords_data() {
    QTest::addColumn<Kept>("kept");
    QTest::addColumn<QString>("refusal");  // '' when the item is deleted
    // ALPHA-1's calibration names STD-1 as the standard used, and that alone is enough for a
    // refusal.
    QTest::newRow("used on a calibration") << Kept([](TraceabilityFormFixture& f, qint64 standard) {
        f.rows.calibration("ALPHA-1", "2000-02-01", "pass", {standard});
    }) << "STD-1 can't be deleted: it was used as a standard on 1 calibration.";
    QTest::newRow("used twice, and its failure under review")
        << Kept([](TraceabilityFormFixture& f, qint64 standard) {
               // The pass of June 1999 comes before both uses and the failure of February 2000
               // after them. STD-1's own two calibrations don't count as uses, so the refusal
               // speaks of 2 and not 4.
               f.rows.calibration("STD-1", "1999-06-01", "pass");
               f.rows.calibration("ALPHA-1", "1999-09-01", "pass", {standard});
               f.rows.calibration("ALPHA-1", "2000-01-10", "pass", {standard});
               store::ImpactReview::openIfFailed(f.folder.db(),
                                                 f.rows.calibration("STD-1", "2000-02-01", "fail"),
                                                 QDate(2000, 2, 1));
           })
        << "STD-1 can't be deleted: it was used as a standard on 2 calibrations and has 1 "
           "impact review.";
    QTest::newRow("a certificate kept with its history")
        << Kept([](TraceabilityFormFixture& f, qint64 standard) {
               // The third argument is the history row the file is kept with. The refusal names
               // the file only, not the calibration itself.
               store::AttachmentStore::add(
                   f.folder.db(), standard, f.rows.calibration("STD-1", "2000-02-01", "pass"),
                   f.fileOf("cert.pdf", "%PDF"), "lab", QDateTime(QDate(2000, 2, 1), QTime(9, 0)));
           })
        << "STD-1 can't be deleted: it has 1 attached file kept with its history.";
    QTest::newRow("marked, never used, a file of its own") << Kept([](TraceabilityFormFixture& f,
                                                                      qint64 standard) {
        // Here the history id is 0: the file belongs to the item alone. Neither it nor the mark as
        // a standard stands in the way of deletion.
        store::AttachmentStore::add(f.folder.db(), standard, 0, f.fileOf("manual.pdf", "%PDF"),
                                    "lab", QDateTime(QDate(2000, 2, 1), QTime(9, 0)));
    }) << QString();
}

// Deleting an item takes with it the rows that name it, so an item that records of calibrations
// name is refused at once, in one message, and nothing of the register changes; any other item
// is deleted as before, after "O.K. TO DELETE?".
void ItemStandardsTest::deletingAnItemKeptByRecords() {
    QFETCH(Kept, kept);
    QFETCH(QString, refusal);
    TraceabilityFormFixture f;
    ItemWindow w(f);
    const qint64 standard = store::Standards::itemId(f.folder.db(), "STD-1");
    store::Standards::mark(f.folder.db(), standard, "reference");
    // The records are written while the window is already open on ALPHA-1, so the refusal has to
    // come from the register as it is at the moment of deleting.
    kept(f, standard);
    // Counts the rows of each table that a deletion could reach, so a refusal that had already
    // removed something would show as a difference.
    const auto counts = [&f] {
        QStringList n;
        for (const char* t : {"itemtable", "standards", "standardsused", "reviews", "reviewrows",
                              "attachments", "attachmentchunks", "historyattachments"})
            n << QString("%1 %2").arg(t).arg(f.folder.count(t));
        return n;
    };
    const QStringList before = counts();
    w.driver->navigate("next");
    QCOMPARE(w.driver->text(), QString("STD-1"));
    // An OK stands ready even where a refusal is expected: if the question were asked after all,
    // the item would go and the comparisons below would fail.
    f.dialogs.answer(widgets::Dialogs::Answer::Ok);
    w.driver->click("cmdDelete");
    if (refusal.isEmpty()) {
        QCOMPARE(f.dialogs.messages(), QStringList{"O.K. TO DELETE?"});
        // ALPHA-1 is what remains. STD-1's mark and its file went with it, and the window moved on
        // to the item left.
        QCOMPARE(f.folder.count("itemtable"), 1);
        QCOMPARE(f.folder.count("standards"), 0);
        QCOMPARE(f.folder.count("attachments"), 0);
        QCOMPARE(w.driver->text(), QString("ALPHA-1"));
        return;
    }
    // Exactly one message, so "O.K. TO DELETE?" was not asked as well. It opens with the reason
    // and closes with the advice.
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages()[0].startsWith(refusal), qPrintable(f.dialogs.messages()[0]));
    QVERIFY(f.dialogs.messages()[0].endsWith("change its status instead."));
    QCOMPARE(counts(), before);
    QCOMPARE(w.driver->text(), QString("STD-1"));
    // Once the records let go of it (here by hand), it is deleted as any item is.
    f.folder.exec("DELETE FROM reviews");
    f.folder.exec("DELETE FROM historyattachments");
    f.folder.exec("DELETE FROM attachments");
    f.folder.exec("DELETE FROM standardsused");
    // Drops the refusal, so that the question is the only message compared below.
    f.dialogs.clear();
    f.dialogs.answer(widgets::Dialogs::Answer::Ok);
    w.driver->click("cmdDelete");
    QCOMPARE(f.dialogs.messages(), QStringList{"O.K. TO DELETE?"});
    QCOMPARE(f.folder.count("itemtable"), 1);
}

QTEST_MAIN(ItemStandardsTest)
#include "tst_itemstandards.moc"
