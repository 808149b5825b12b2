/*
 * Checks a combo box that works with two data controls: one supplies the bound row whose value it
 * shows and writes, the other supplies the entries of its list. The fixture binds both but opens
 * neither; open refreshes only the item control, and the list is read later, when a test drops it
 * down or types a key. The tests cover when the list is read and read again, which rows it holds,
 * how typed, chosen and assigned text is stored, and the choose-only mode set by
 * setTypingAllowed(false). The last ones look at accessibility and at the size of the box.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/LookupCombo.h"

using namespace ostrel;
using store::DataControl;

// A lookup combo on an item's group: the list from grouptable through a hidden query-mode data
// control, the value written into itemtable.
class TestLookupCombo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listIsReadWhenFirstDroppedDown();
    void listIsReadAgainAfterItsControlRefreshes();
    void listFollowsItsControlsRows_data();
    void listFollowsItsControlsRows();
    void writesTheShownText_data();
    void writesTheShownText();
    void chooseOnlyShowsAStoredValueNotInItsList();
    void chooseOnlyTakesNoTypedText_data();
    void chooseOnlyTakesNoTypedText();
    void chooseOnlyPicksByTheTypedPrefix();
    void droppedListIsInTheAccessibilityTree();
    void sizeDoesNotFollowTheList();

private:
    void open();
    QStringList items() const;

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<QWidget> window_;
    // The two controls and the combo are children of window_ and are gone once cleanup has reset
    // it.
    DataControl* item_ = nullptr;
    DataControl* list_ = nullptr;
    widgets::LookupCombo* combo_ = nullptr;
};

void TestLookupCombo::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    folder_->exec("insert into grouptable(\"group\") values ('Gauges'), ('Meters'), ('Scales')");
    // Meters is in the list table and Old is not, so P-2 gives the choose-only test a stored value
    // outside the list. Tests rely on P-1 being the first row and P-2 the next.
    folder_->exec(
        "insert into itemtable(item, \"group\") values ('P-1', 'Meters'), ('P-2', 'Old')");
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    item_ = new DataControl(QStringLiteral("datPrimaryRS"), window_.get());
    item_->setDatabaseName(folder_->databasePath());
    item_->setMode(DataControl::Mode::Table);
    item_->setRecordSource(QStringLiteral("itemtable"));
    item_->setIndex(QStringLiteral("itemindex"));
    list_ = new DataControl(QStringLiteral("Data1"), window_.get());
    list_->setDatabaseName(folder_->databasePath());
    list_->setMode(DataControl::Mode::Query);
    list_->setRecordSource(QStringLiteral("select * from grouptable"));
    combo_ = new widgets::LookupCombo(QStringLiteral("DBCombo1"), window_.get());
    layout->addWidget(combo_);
    // The value comes from the group field of itemtable, while the entries set on the next line
    // come from the field of the same name in grouptable.
    combo_->bindTo(item_, QStringLiteral("group"));
    combo_->setListSource(list_, QStringLiteral("group"));
}

void TestLookupCombo::cleanup() {
    // The window and its data controls go before the folder whose database they use.
    window_.reset();
    dialogs_.reset();
    folder_.reset();
}

void TestLookupCombo::open() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Only the item control is refreshed; list_ stays closed so that tests can see when the combo
    // opens it.
    item_->refresh();
}

// Reads the entries from the combo and not from list_, so it shows what the user would see; the
// result is empty until the list has been read.
QStringList TestLookupCombo::items() const {
    QStringList texts;
    for (int i = 0; i < combo_->count(); ++i) texts << combo_->itemText(i);
    return texts;
}

void TestLookupCombo::listIsReadWhenFirstDroppedDown() {
    open();
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));
    QCOMPARE(combo_->count(), 0);  // nothing read while the form opens
    QVERIFY(!list_->isOpen());

    // Dropping the list down is what opens list_ and fills the entries. The shown text must stay
    // Meters and not jump to the first entry, Gauges.
    combo_->showPopup();
    QCOMPARE(items(), (QStringList{"Gauges", "Meters", "Scales"}));
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));
    QVERIFY(!combo_->boundChanged());  // filling the list is no change
    combo_->hidePopup();
}

void TestLookupCombo::listIsReadAgainAfterItsControlRefreshes() {
    open();
    combo_->showPopup();
    combo_->hidePopup();
    // The new row alone changes nothing: the next drop-down still shows the three entries read
    // before. Only after list_ is refreshed does dropping down read the list again and find four.
    folder_->exec("insert into grouptable(\"group\") values ('Torque')");
    combo_->showPopup();
    combo_->hidePopup();
    QCOMPARE(combo_->count(), 3);  // the list control has not been refreshed yet
    list_->refresh();
    combo_->showPopup();
    combo_->hidePopup();
    QCOMPARE(items(), (QStringList{"Gauges", "Meters", "Scales", "Torque"}));
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));
}

void TestLookupCombo::listFollowsItsControlsRows_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("listed");
    // Stored in neither order.
    const QStringList none;
    // The first two items come from init and the other three from the test body, in the order they
    // were inserted.
    QTest::newRow("stored order") << "select * from itemtable" << QVariantList{} << "item"
                                  << QStringList{"P-1", "P-2", "A-9", "K-4", "B-3"};
    QTest::newRow("ordered") << "select * from itemtable order by item" << QVariantList{} << "item"
                             << QStringList{"A-9", "B-3", "K-4", "P-1", "P-2"};
    // Gauges holds B-3 and K-4, Meters holds A-9 and P-1, and Old holds P-2; within a group the
    // item decides.
    QTest::newRow("two fields, equal groups by item")
        << "select * from itemtable order by [group],item" << QVariantList{} << "item"
        << QStringList{"B-3", "K-4", "A-9", "P-1", "P-2"};
    // The field name is matched without regard to case. Duplicates stay: in item order A-9, B-3,
    // K-4, P-1, P-2 the groups read Meters, Gauges, Gauges, Meters, Old.
    QTest::newRow("a field list, name in other case")
        << "select item, [group] from itemtable order by item" << QVariantList{} << "GROUP"
        << QStringList{"Meters", "Gauges", "Gauges", "Meters", "Old"};
    // The placeholder is filled from the parameter list, which leaves the two Meters items, P-1
    // before A-9 as stored.
    QTest::newRow("a condition") << "select * from itemtable where [group] = ?"
                                 << QVariantList{"Meters"} << "item" << QStringList{"P-1", "A-9"};
    // A missing field gives an empty list, not an error.
    QTest::newRow("a field the source lacks")
        << "select item from itemtable" << QVariantList{} << "group" << none;
}

// The list holds the listed field of every row of its control, in the control's own order.
void TestLookupCombo::listFollowsItsControlsRows() {
    QFETCH(QString, source);
    QFETCH(QVariantList, parameters);
    QFETCH(QString, field);
    QFETCH(QStringList, listed);
    // A-9 and P-1 both have the group Meters, so the check of the shown text holds whichever of
    // them the bound control opens on.
    folder_->exec(
        "insert into itemtable(item, \"group\") values ('A-9', 'Meters'), ('K-4', 'Gauges'), "
        "('B-3', 'Gauges')");
    list_->setRecordSource(source, parameters);
    // Set again because the listed field changes with the data row; init had set it to group.
    combo_->setListSource(list_, field);
    open();
    combo_->showPopup();
    combo_->hidePopup();
    QCOMPARE(items(), listed);
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));  // the bound row's value stays shown
}

// The ways text gets into the combo in writesTheShownText: by keys, by picking from the dropped
// list, or by a call to setText.
enum class Entry { Typed, Chosen, SetByCode };
// Lets the enum travel in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Entry)

void TestLookupCombo::writesTheShownText_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("typed, not listed") << Entry::Typed << QStringLiteral("Pressure gauges")
                                       << QVariant(QStringLiteral("Pressure gauges"));
    // Gau must be stored as typed and not completed to Gauges.
    QTest::newRow("typed prefix of a listed value")
        << Entry::Typed << QStringLiteral("Gau") << QVariant(QStringLiteral("Gau"));
    // Differs from the listed Scales only in its first letter, and must keep the case that was
    // typed.
    QTest::newRow("typed, other case")
        << Entry::Typed << QStringLiteral("scales") << QVariant(QStringLiteral("scales"));
    QTest::newRow("emptied") << Entry::Typed << QString() << QVariant(QString());
    QTest::newRow("chosen from the list")
        << Entry::Chosen << QStringLiteral("Scales") << QVariant(QStringLiteral("Scales"));
    QTest::newRow("set by code") << Entry::SetByCode << QStringLiteral("Hand tools")
                                 << QVariant(QStringLiteral("Hand tools"));
}

void TestLookupCombo::writesTheShownText() {
    QFETCH(Entry, entry);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    open();
    item_->edit();
    switch (entry) {
        case Entry::Typed:
            // Removes the old value by key. In the emptied case this is the whole entry, as typing
            // an empty string sends no keys.
            combo_->lineEdit()->selectAll();
            QTest::keyClick(combo_->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(combo_->lineEdit(), text);
            break;
        case Entry::Chosen: {
            combo_->showPopup();
            QAbstractItemView* view = combo_->view();
            QTRY_VERIFY(view->isVisible());
            // Must come after showPopup, because findText needs the entries to be there. Return in
            // the view then picks the row as a user would.
            view->setCurrentIndex(view->model()->index(combo_->findText(text), 0));
            QTest::keyClick(view, Qt::Key_Return);
            QTRY_VERIFY(!view->isVisible());
            break;
        }
        case Entry::SetByCode:
            combo_->setText(text);
            break;
    }
    // All three ways have to end alike: the text is shown, marked as changed and written by the
    // update.
    QCOMPARE(combo_->text(), text);
    QVERIFY(combo_->boundChanged());
    item_->update();
    // An emptied text field holds no text (the file keeps it as the empty text).
    QCOMPARE(folder_->scalar("select \"group\" from itemtable where item = 'P-1'").toString(),
             stored.toString());
}

void TestLookupCombo::chooseOnlyShowsAStoredValueNotInItsList() {
    combo_->setTypingAllowed(false);
    open();
    // Moves to P-2, whose group is Old.
    item_->moveNext();
    QCOMPARE(combo_->text(), QStringLiteral("Old"));
    combo_->showPopup();
    combo_->hidePopup();
    // The stored value is shown without being added to the entries, and reading the list does not
    // replace it with a listed one.
    QCOMPARE(items(), (QStringList{"Gauges", "Meters", "Scales"}));
    QCOMPARE(combo_->text(), QStringLiteral("Old"));
    QVERIFY(!combo_->boundChanged());

    // Left unchanged, the row keeps its value; moving back shows the listed value again.
    item_->moveFirst();
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));
    // Meters is the second of Gauges, Meters, Scales, hence index 1.
    QCOMPARE(combo_->currentIndex(), 1);
    QCOMPARE(folder_->scalar("select \"group\" from itemtable where item = 'P-2'").toString(),
             QStringLiteral("Old"));
}

void TestLookupCombo::chooseOnlyTakesNoTypedText_data() {
    QTest::addColumn<bool>("toFocusWidget");
    // A user's keys reach the box that has the focus (its line hands the focus to the box);
    // assistive tools and tests may send them to the line itself.
    QTest::newRow("keys to the focused box") << true;
    QTest::newRow("keys to its line") << false;
}

void TestLookupCombo::chooseOnlyTakesNoTypedText() {
    QFETCH(bool, toFocusWidget);
    combo_->setTypingAllowed(false);
    open();
    item_->edit();
    QWidget* target = combo_->lineEdit();
    if (toFocusWidget) {
        // In choose-only mode focus given to the line ends up on the box, so the keys are sent to
        // whatever holds the focus once it has settled.
        combo_->lineEdit()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        target = QApplication::focusWidget();
    }
    // A letter picks the next listed value that begins with it; nothing else can be typed.
    QTest::keyClicks(target, QStringLiteral("s"));
    // The list was never dropped down in this test, so the first key also has to bring the entries
    // in.
    QCOMPARE(combo_->text(), QStringLiteral("Scales"));
    QTest::keyClicks(target, QStringLiteral("x"));
    // No entry begins with x, so the choice stays as it was.
    QCOMPARE(combo_->text(), QStringLiteral("Scales"));
    QTest::keyClicks(target, QStringLiteral("G"));
    // G works although it follows s and x directly: letters that led nowhere do not block a later
    // match, and its case does not matter.
    QCOMPARE(combo_->text(), QStringLiteral("Gauges"));
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(combo_->text(), QStringLiteral("Meters"));
    // Down went from Gauges to Meters and Up goes back, so Gauges is the value the update writes.
    QTest::keyClick(target, Qt::Key_Up);
    item_->update();
    QCOMPARE(folder_->scalar("select \"group\" from itemtable where item = 'P-1'").toString(),
             QStringLiteral("Gauges"));
}

// Keys typed in quick succession pick by their prefix; one letter again and again steps among
// the values that begin with it; a pause starts a new prefix.
void TestLookupCombo::chooseOnlyPicksByTheTypedPrefix() {
    // The list now reads Gauges, Meters, Scales, Seals, Mass, Sensors, with several entries
    // sharing an s, an se or an m, so that the later letters decide.
    folder_->exec("insert into grouptable(\"group\") values ('Seals'), ('Mass'), ('Sensors')");
    combo_->setTypingAllowed(false);
    open();
    item_->edit();
    QWidget* target = combo_->lineEdit();
    QTest::keyClicks(target, QStringLiteral("sen"));
    QCOMPARE(combo_->text(), QStringLiteral("Sensors"));
    // Waits past the interval after which typed keys no longer belong together. Without the pause,
    // sea would continue the prefix sen.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(target, QStringLiteral("sea"));
    QCOMPARE(combo_->text(), QStringLiteral("Seals"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Starting from Seals, the next entry with s is Sensors; the search then wraps round to Scales
    // and comes to Seals again. The repeated s is therefore taken as a step and not as the prefix
    // sss.
    QStringList stepped;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(target, Qt::Key_S);
        stepped << combo_->text();
    }
    QCOMPARE(stepped, QStringList({"Sensors", "Scales", "Seals"}));  // the list's order
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Meters also begins with m, so only the second letter settles on Mass.
    QTest::keyClicks(target, QStringLiteral("ma"));
    QCOMPARE(combo_->text(), QStringLiteral("Mass"));
}

// While the list is dropped down, assistive technology finds it under the box, with its entries.
void TestLookupCombo::droppedListIsInTheAccessibilityTree() {
    open();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo_);
    QVERIFY(box);
    // A closed box exposes no children; the list joins the tree only while it is dropped down.
    QCOMPARE(box->childCount(), 0);
    combo_->showPopup();
    QTRY_VERIFY(box->state().expanded);
    QCOMPARE(box->childCount(), 1);
    QAccessibleInterface* list = box->child(0);
    QVERIFY(list);
    // Both directions must agree: the child at position 0 reports position 0 when looked up.
    QCOMPARE(box->indexOfChild(list), 0);
    QStringList entries;
    // Only children with the list item role are collected, so other parts the list may expose do
    // not disturb the comparison.
    for (int i = 0; i < list->childCount(); ++i)
        if (QAccessibleInterface* entry = list->child(i);
            entry && entry->role() == QAccessible::ListItem)
            entries << entry->text(QAccessible::Name);
    QCOMPARE(entries, QStringList({"Gauges", "Meters", "Scales"}));
    combo_->hidePopup();
    QTRY_COMPARE(box->childCount(), 0);
}

// A list can hold every item of the register: the box keeps room for eight characters whatever
// its list holds, and is no wider once it has read a list with a longer value.
void TestLookupCombo::sizeDoesNotFollowTheList() {
    // Fifteen wide letters make an entry that cannot fit in the room kept for eight characters.
    folder_->exec("insert into grouptable(\"group\") values ('WWWWWWWWWWWWWWW')");
    open();
    combo_->showPopup();
    combo_->hidePopup();
    QCOMPARE(combo_->count(), 4);
    // A new font makes the box measure itself again, now with the list read.
    QFont font = combo_->font();
    font.setPointSize(font.pointSize() + 4);
    combo_->setFont(font);
    // This combo has no list at all, so it gives the size to expect when entries play no part. It
    // gets the same font, as the size depends on it.
    widgets::LookupCombo unread(QStringLiteral("DBCombo2"));
    unread.setFont(font);
    QCOMPARE(combo_->sizeHint(), unread.sizeHint());
    // The minimum equals the preferred size, so a layout cannot squeeze the box below the room it
    // keeps.
    QCOMPARE(combo_->minimumSizeHint(), unread.sizeHint());
    QVERIFY(unread.sizeHint().width() > unread.fontMetrics().horizontalAdvance(QString(8, 'X')));
    // Guards the test itself: the entry at index 3 is the long one and must really be wider than
    // the box, or equal sizes would prove nothing.
    QVERIFY(combo_->fontMetrics().horizontalAdvance(combo_->itemText(3)) >
            combo_->sizeHint().width());
}

QTEST_MAIN(TestLookupCombo)
#include "tst_LookupCombo.moc"
