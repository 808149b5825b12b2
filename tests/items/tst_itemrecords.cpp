/*
 * Drives the item form through adding, correcting, editing and deleting, and reads the table
 * directly to see what was really stored. Each test starts from the four items, three groups and
 * two statuses, so the counts compared are changes from those numbers. Answers to questions are
 * scripted before the click that asks them, and the messages are compared as whole lists, so an
 * extra or missing message fails a test too.
 */
#include <QtTest>

#include "store/base/ShortDate.h"
#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;
using widgets::Dialogs;

// Adding, editing, saving and deleting items, and what the file holds afterwards.
class TestItemRecords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addedItemIsStoredAndShown();
    void lookupTextIsStoredUnchanged();
    void refusedSaveAndCorrection_data();
    void refusedSaveAndCorrection();
    void editKeepsTheReference();
    void deleteItem_data();
    void deleteItem();
    void deleteCancelled();
    void deleteOnEmptyTable();

private:
    // The column name is put into the text because a parameter can't stand for a name, and it is
    // quoted because group is a word of SQL. The reference is bound as a parameter. deleteItem()
    // counts on a null result when no such item is left.
    QVariant stored(const QString& item, const QString& field) {
        return folder_->scalar(
            QStringLiteral("select \"%1\" from itemtable where item = ?").arg(field), {item});
    }

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

namespace {
const QString updated = QStringLiteral("Record Updated");
const QString inputError =
    QStringLiteral("Error in Input - No Item defined, duplicate value or error in dates, Retry!");
}  // namespace

void TestItemRecords::init() {
    folder_ = std::make_unique<test::TestFolder>();
    test::fillItems(*folder_, test::fourItems());
    // Testers, the group of Alpha-07, is left out: an item may hold a group that the reference
    // table lacks.
    for (const char* group : {"Lathes", "Mills", "Presses"})
        folder_->exec("insert into grouptable (\"group\") values (?)", {QString(group)});
    folder_->exec("insert into statustable (status) values ('In service'), ('Scrapped')");
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
}

void TestItemRecords::cleanup() {
    // The dialogs are released first, then the register, in the reverse order of init().
    dialogs_.reset();
    folder_.reset();
}

// Fills one new item and compares the typed fields one by one with their columns, which catches a
// box bound to the wrong column.
void TestItemRecords::addedItemIsStoredAndShown() {
    ItemFormDriver d;
    d.chooseIndex("Item");
    d.click("cmdAdd");
    const QDate bought(2019, 6, 30);
    d.type("txtFields(0)", "Bench-05");
    d.type("txtFields(1)", "Bench drill");
    // Typed in the short date form that ShortDate gives, yet stored as year, month and day:
    // 2019-06-30.
    d.type("SSDate", store::ShortDate::format(bought));
    d.type("txtFields(5)", "SN-778");
    // type() presses Return for the line break, so the box has to take more than one line for both
    // to be stored.
    d.type("txtFields(8)", "Acme Tools\nUnit 4");
    d.type("txtFields(9)", "first");
    d.type("txtFields(10)", "second");
    d.type("txtFields(11)", "Bought second hand");
    d.click("cmdUpdate");

    QCOMPARE(dialogs_->messages(), QStringList{updated});
    QCOMPARE(folder_->count("itemtable"), 5);
    QCOMPARE(stored("Bench-05", "description"), QVariant("Bench drill"));
    QCOMPARE(stored("Bench-05", "datepurchased"), QVariant("2019-06-30"));
    QCOMPARE(stored("Bench-05", "serialno"), QVariant("SN-778"));
    QCOMPARE(stored("Bench-05", "supplier"), QVariant("Acme Tools\nUnit 4"));
    QCOMPARE(stored("Bench-05", "user1"), QVariant("first"));
    QCOMPARE(stored("Bench-05", "user2"), QVariant("second"));
    QCOMPARE(stored("Bench-05", "memo"), QVariant("Bought second hand"));

    // The new item is the one shown, and the walk goes on from it in the chosen order.
    QCOMPARE(d.text(), QStringLiteral("Bench-05"));
    QCOMPARE(d.text("SSDate"), store::ShortDate::format(bought));
    // Bench-05 sorts between Alpha-07 and Lathe-02, so the next item is Lathe-02 although the new
    // row was stored last.
    d.navigate("next");
    QCOMPARE(d.text(), QStringLiteral("Lathe-02"));
}

// The lookup boxes offer values but don't restrict or tidy them. The trailing space after Not A
// Group and the small q of quality must both reach the table as typed.
void TestItemRecords::lookupTextIsStoredUnchanged() {
    ItemFormDriver d;
    d.click("cmdAdd");
    d.type("txtFields(0)", "Bench-06");
    // Typed text that no reference table holds, and a value picked from a list.
    d.type("DBCombo1", "Not A Group ");
    d.type("DBCombo2", "Roof (north)");
    d.type("DBCombo3", "quality");
    auto* status = d.child<QComboBox>("DBCombo4");
    // Opened and closed before the count, so that a list filled on opening has its entries by
    // then.
    status->showPopup();
    status->hidePopup();
    QCOMPARE(status->count(), 2);
    // Entry 1 is the second of the two statuses, Scrapped.
    status->setCurrentIndex(1);
    d.click("cmdUpdate");

    QCOMPARE(dialogs_->messages(), QStringList{updated});
    QCOMPARE(stored("Bench-06", "group"), QVariant("Not A Group "));
    QCOMPARE(stored("Bench-06", "location"), QVariant("Roof (north)"));
    QCOMPARE(stored("Bench-06", "department"), QVariant("quality"));
    QCOMPARE(stored("Bench-06", "status"), QVariant("Scrapped"));
    // Still the three groups of init(): saving an item with an unknown group must not add it to
    // the list.
    QCOMPARE(folder_->count("grouptable"), 3);
    QCOMPARE(d.text("DBCombo1"), QStringLiteral("Not A Group "));
}

// Each row spoils one field of a record that is otherwise good, then mends it. The empty text of
// the first row makes type() clear the reference already typed.
void TestItemRecords::refusedSaveAndCorrection_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("corrected");

    QTest::newRow("no item") << "txtFields(0)" << QString() << "Bench-07";
    QTest::newRow("duplicate item") << "txtFields(0)"
                                    << "Mill-03"
                                    << "Mill-04";
    // MILL-03 counts as a duplicate of Mill-03, so references are unique regardless of case.
    QTest::newRow("duplicate in other case") << "txtFields(0)"
                                             << "MILL-03"
                                             << "Mill-04";
    QTest::newRow("no date") << "SSDate"
                             << "31st of May" << store::ShortDate::format(QDate(2020, 5, 31));
}

void TestItemRecords::refusedSaveAndCorrection() {
    QFETCH(QString, field);
    QFETCH(QString, refused);
    QFETCH(QString, corrected);

    ItemFormDriver d;
    d.click("cmdAdd");
    d.type("txtFields(0)", "Bench-07");
    d.type("txtFields(1)", "Kept while pending");
    // Typed over a record that could be saved as it stands, so this field alone causes the
    // refusal.
    d.type(field, refused);
    d.click("cmdUpdate");
    QCOMPARE(dialogs_->messages(), QStringList{inputError});
    QCOMPARE(dialogs_->shown().front().buttons, Dialogs::Buttons::Ok);
    QCOMPARE(folder_->count("itemtable"), 4);
    // The record is still pending with what was typed.
    QCOMPARE(d.data()->editMode(), store::DataControl::EditMode::AddNew);
    QCOMPARE(d.text("txtFields(1)"), QStringLiteral("Kept while pending"));
    // Even a date that can't be read stays in its box as typed, for the user to correct.
    QCOMPARE(d.text(field), refused);
    QVERIFY(d.child("cmdUpdate")->isEnabled());

    d.type(field, corrected);
    d.click("cmdUpdate");
    QCOMPARE(dialogs_->messages(), (QStringList{inputError, updated}));
    QCOMPARE(folder_->count("itemtable"), 5);
    // The reference the item ends up under. In the duplicate rows it is the corrected Mill-04; in
    // the date row the reference was never changed and stays Bench-07.
    const QString item = field == "txtFields(0)" ? corrected : QStringLiteral("Bench-07");
    QCOMPARE(stored(item, "description"), QVariant("Kept while pending"));
    QCOMPARE(d.text(), item);
    // Off again after the save, where the refused save left it on.
    QVERIFY(!d.child("cmdUpdate")->isEnabled());
}

// Edits the second item in Item order and checks that the same row is updated: the count stays at
// 4 and the form stays on Lathe-02.
void TestItemRecords::editKeepsTheReference() {
    ItemFormDriver d;
    d.chooseIndex("Item");
    d.navigate("next");
    QCOMPARE(d.text(), QStringLiteral("Lathe-02"));
    d.click("editc");
    d.type("txtFields(1)", "Centre lathe");
    // Turning is in no reference table, and an edit accepts it just as an add does.
    d.type("DBCombo1", "Turning");
    d.click("cmdUpdate");
    QCOMPARE(dialogs_->messages(), QStringList{updated});
    QCOMPARE(stored("Lathe-02", "description"), QVariant("Centre lathe"));
    QCOMPARE(stored("Lathe-02", "group"), QVariant("Turning"));
    QCOMPARE(folder_->count("itemtable"), 4);
    QCOMPARE(d.text(), QStringLiteral("Lathe-02"));
    QCOMPARE(d.text("txtFields(1)"), QStringLiteral("Centre lathe"));
}

// After a deletion the form shows the next item in the chosen order, or the one before when the
// last was deleted. Deleting Press-01, the last of the Item order, leaves Mill-03 showing.
void TestItemRecords::deleteItem_data() {
    QTest::addColumn<QString>("moveTo");  // the navigator button pressed after choosing Item
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("first") << "first"
                           << "Alpha-07"
                           << "Lathe-02";
    QTest::newRow("last in the order") << "last"
                                       << "Press-01"
                                       << "Mill-03";
}

void TestItemRecords::deleteItem() {
    QFETCH(QString, moveTo);
    QFETCH(QString, deleted);
    QFETCH(QString, shownAfter);

    ItemFormDriver d;
    d.chooseIndex("Item");
    d.navigate(moveTo);
    QCOMPARE(d.text(), deleted);
    dialogs_->answer(Dialogs::Answer::Ok);
    d.click("cmdDelete");

    QCOMPARE(dialogs_->shown().size(), size_t(1));
    const auto& question = dialogs_->shown().front();
    QCOMPARE(question.text, QStringLiteral("O.K. TO DELETE?"));
    QCOMPARE(question.title, QStringLiteral("DELETE"));
    QCOMPARE(question.buttons, Dialogs::Buttons::OkCancel);
    // The second button, Cancel, is the default, so pressing Enter without reading does not
    // delete. deleteCancelled() relies on this for its unanswered question.
    QCOMPARE(question.defaultButton, 2);
    QCOMPARE(folder_->count("itemtable"), 3);
    QVERIFY(stored(deleted, "item").isNull());
    QCOMPARE(d.text(), shownAfter);
}

// Tries both ways of not agreeing, the default and an explicit Cancel. Each click must ask again,
// and neither may delete or move the form from Press-01.
void TestItemRecords::deleteCancelled() {
    ItemFormDriver d;
    d.click("cmdDelete");  // unanswered: the default, Cancel
    dialogs_->answer(Dialogs::Answer::Cancel);
    d.click("cmdDelete");
    QCOMPARE(dialogs_->messages(), (QStringList{"O.K. TO DELETE?", "O.K. TO DELETE?"}));
    QCOMPARE(folder_->count("itemtable"), 4);
    QCOMPARE(d.text(), QStringLiteral("Press-01"));
}

void TestItemRecords::deleteOnEmptyTable() {
    // The only item: deleted, then the move after it fails.
    folder_->exec("delete from itemtable where item <> 'Mill-03'");
    {
        // The block ends the first form before the second one opens on the table it has emptied.
        ItemFormDriver d;
        QCOMPARE(d.text(), QStringLiteral("Mill-03"));
        dialogs_->answer(Dialogs::Answer::Ok);
        d.click("cmdDelete");
        // The deletion itself succeeds, as the count of 0 shows; the message comes from finding no
        // record to move to.
        QCOMPARE(dialogs_->messages(), (QStringList{"O.K. TO DELETE?", "No Records Found"}));
        QCOMPARE(folder_->count("itemtable"), 0);
        QCOMPARE(d.text(), QString());
    }
    // Nothing left: asked first, then nothing to delete.
    dialogs_->clear();
    ItemFormDriver d;
    QVERIFY(dialogs_->shown().empty());
    // The question is asked even with no record to delete, so it needs an answer before the
    // message can follow.
    dialogs_->answer(Dialogs::Answer::Ok);
    d.click("cmdDelete");
    QCOMPARE(dialogs_->messages(), (QStringList{"O.K. TO DELETE?", "No Records Found"}));
    // The message carries the application title, unlike the question before it, which is titled
    // DELETE.
    QCOMPARE(dialogs_->shown().back().title, Dialogs::applicationTitle());
}

QTEST_MAIN(TestItemRecords)
#include "tst_itemrecords.moc"
