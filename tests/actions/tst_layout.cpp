// The texts and captions of the action maintenance window, the columns and rights of its five
// grids, and the record sources its ordering buttons and item lists hand to their data controls.

#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using test::OstformFixture;

// Opens the action maintenance window on a fresh fixture for each test row and compares its
// controls, found by name, with expected values. The tests are table-driven: a _data slot fills
// the rows, and the slot it is named after fetches them by column name, so the names in addColumn
// and QFETCH must agree. Tests that need records store them before open(), so that the window
// finds them on loading. They then look at the controls, the grids' models, the SQL held by the
// data controls, or the tables behind them. No state passes from one test to the next.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs each with its _data slot by name; fill()
    // stands outside the slots section, so it is not run as one.
    void tabs();
    void texts_data();
    void texts();
    void fieldLabels_data();
    void fieldLabels();
    // Shares the label table, so the visible label and the spoken name are held to the same
    // string, and a field added there is covered by both tests.
    void accessibleNames_data() { fieldLabels_data(); }
    void accessibleNames();
    void entryKinds_data();
    void entryKinds();
    void grids_data();
    void grids();
    void orderingSources_data();
    void orderingSources();
    void itemListsTakeTheItemAsParameter();

private:
    // One item with one overdue scheduled action and one history row: every grid has a row.
    static void fill(OstformFixture& f) {
        f.addReferenceLists();
        f.addItem("PUMP-01");
        // Both dates lie far in the past, so the action is overdue whatever day the test runs, and
        // the overdue grid gets its row too.
        f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-31", "2000-03-01");
        f.addHistory("PUMP-01", "Calibrate", "2000-01-31");
    }
};

void LayoutTest::tabs() {
    OstformFixture f;
    f.open();
    auto* tabs = f.get<QTabWidget>("listacc");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) {
        captions << tabs->tabText(i);
        QVERIFY(tabs->isTabEnabled(i));
    }
    // Compared as one list, so a tab that is renamed, added, removed or moved fails the test.
    QCOMPARE(captions, (QStringList{"Item Details", "List all items", "Update", "Notes",
                                    "History Details", "Actions"}));
    // The window opens on the third tab, not on the first.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Update"));
}

void LayoutTest::texts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label7") << "Label7"
                            << "Use this option to update existing actions by clicking on the 'Do "
                               "Action' button and fill out the boxes. When complete, click on "
                               "the 'Update' button to store the entry. This updates the Dates "
                               "and adds an entry into the history records.";
    QTest::newRow("Label14") << "Label14"
                             << "Below is a list of all actions required for the above displayed "
                                "item";
    QTest::newRow("Label15") << "Label15"
                             << "Below is a list of all transactions entered for the above item";
    QTest::newRow("Label16") << "Label16"
                             << "Below is a list of all Items sorted by the appropriate "
                                "selection below";
    QTest::newRow("Label17") << "Label17"
                             << "Below is the full Item description";
    // The ampersand marks the mnemonic letter and is part of the compared text, so a button that
    // loses its keyboard shortcut fails here even though it looks nearly the same. "&Update" and
    // "Update" are two different buttons.
    const char* captions[][2] = {
        {"newc", "&Add"},      {"editc", "&Edit"},
        {"findc", "&Find"},    {"savec", "&Save"},
        {"upd", "&Update"},    {"deletec", "&Del"},
        {"exitc", "&Close"},   {"addhis", "Do Action"},
        {"updatec", "Update"}, {"op1", "Item"},
        {"op2", "Action"},     {"op3", "Resp"},
        {"Frame3", "Index"},   {"Frame2", "Data Navigator"},
    };
    for (const auto& [name, caption] : captions) QTest::newRow(name) << name << caption;
}

void LayoutTest::texts() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    OstformFixture f;
    f.open();
    QWidget* w = f.get(control);
    // Stays empty for a control that is neither label, button nor group box; as no expected text
    // is empty, such a control fails the comparison.
    QString shown;
    if (auto* l = qobject_cast<QLabel*>(w))
        shown = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        shown = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        shown = g->title();
    QCOMPARE(shown, text);
}

void LayoutTest::fieldLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    const char* fields[][2] = {
        {"DBCombo1", "Item Ref:"},
        {"DBCombo2", "Action:"},
        {"DBCombo7", "Method:"},
        {"DBCombo3", "Frequency:"},
        {"DBCombo4", "Responsibility:"},
        {"text2", "Action Date:"},
        {"Text3", "Next Action Date:"},
        {"Text8", "Due Date:"},
        {"SSDateCombo1", "Actual Date:"},
        {"Text4", "Results:"},
        {"Text5", "Notes:"},
        {"DBCombo5", "Action By:"},
    };
    for (const auto& [field, label] : fields) QTest::newRow(field) << field << label;
}

// The label of a field is the nearest label on its line, to its left.
void LayoutTest::fieldLabels() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    OstformFixture f;
    f.open();
    QWidget* w = f.get(field);
    const QLabel* nearest = nullptr;
    // Only labels with the same parent as the field are considered, because geometry() is relative
    // to the parent and positions under different parents can't be compared.
    for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->geometry().top() == w->geometry().top() &&
            l->geometry().right() < w->geometry().left() &&
            (!nearest || l->geometry().right() > nearest->geometry().right()))
            nearest = l;
    QVERIFY(nearest);
    QCOMPARE(nearest->text(), label);
}

// Assistive technology names each field by its label, as the label shows it.
void LayoutTest::accessibleNames() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    OstformFixture f;
    f.open();
    // The trailing underscore keeps this apart from the local variable field that QFETCH declares.
    QAccessibleInterface* field_ = QAccessible::queryAccessibleInterface(f.get(field));
    QVERIFY(field_);
    QCOMPARE(field_->text(QAccessible::Name), label);
}

void LayoutTest::entryKinds_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("typing");    // a combo takes typed text, not only its list
    QTest::addColumn<int>("maxLength");  // a text box's limit; 0 for a combo
    QTest::newRow("DBCombo1 Item Ref") << "DBCombo1" << true << 0;
    QTest::newRow("DBCombo2 Action") << "DBCombo2" << false << 0;
    QTest::newRow("DBCombo7 Method") << "DBCombo7" << true << 0;
    QTest::newRow("DBCombo3 Frequency") << "DBCombo3" << true << 0;
    QTest::newRow("DBCombo4 Responsibility") << "DBCombo4" << true << 0;
    QTest::newRow("DBCombo5 Action By") << "DBCombo5" << false << 0;
    // A fresh QLineEdit supplies Qt's own default, so this row expects that the window sets no
    // limit of its own on the box.
    QTest::newRow("Text3 Next Action Date") << "Text3" << true << QLineEdit().maxLength();
    QTest::newRow("Text4 Results") << "Text4" << true << 100;
    QTest::newRow("Text5 Notes") << "Text5" << true << 100;
}

void LayoutTest::entryKinds() {
    QFETCH(QString, field);
    QFETCH(bool, typing);
    QFETCH(int, maxLength);
    OstformFixture f;
    f.open();
    // Combos are told from text boxes by the cast. They return early, so the 0 in their maxLength
    // column is never compared.
    if (auto* combo = qobject_cast<widgets::LookupCombo*>(f.get(field))) {
        // A combo that offers only its list is recognised by a read-only line edit, not by the
        // combo's editable property.
        QCOMPARE(!combo->lineEdit()->isReadOnly(), typing);
        return;
    }
    auto* box = f.get<QLineEdit>(field);
    QCOMPARE(!box->isReadOnly(), typing);
    QCOMPARE(box->maxLength(), maxLength);
}

void LayoutTest::grids_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("headers");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("table");  // where a deleted row would go from
    QTest::addColumn<bool>("deletable");

    // Shared by the two item grids; DBGrid2 shows the same nine columns in the same order,
    // followed by the two user columns.
    const QStringList item{"Item",       "Description", "Group",  "Location", "Date Purchased",
                           "Serial No.", "Department",  "Status", "Supplier"};
    QTest::newRow("DBGrid1 item details")
        << "DBGrid1" << item << true << false << "itemtable" << false;
    QTest::newRow("DBGrid2 all items") << "DBGrid2" << item + QStringList{"User 1", "User 2"}
                                       << true << false << "itemtable" << false;
    QTest::newRow("DBGrid3 history")
        << "DBGrid3"
        << QStringList{"Item",      "Action Required", "Date",   "Operative/Responsibility",
                       "results",   "Notes",           "Result", "No.",
                       "Correction"}
        << true << true << "historytable" << true;
    // Editing and deleting are separate rights: this grid's cells can be changed, yet the Delete
    // key must leave its row in the table.
    QTest::newRow("DBGrid4 actions")
        << "DBGrid4" << QStringList{"Action Required", "Operative/Responsibility", "Method",
                                    "Period",          "Date Last Action",         "Due Date"}
        << true << true << "ostreltable" << false;
    // The header is hidden here, but the model still answers with captions, which is why they are
    // listed.
    QTest::newRow("DBGrid5 overdue")
        << "DBGrid5" << QStringList{"Item", "Action"} << false << false << "ostreltable" << false;
}

void LayoutTest::grids() {
    QFETCH(QString, grid);
    QFETCH(QStringList, captions);
    QFETCH(bool, headers);
    QFETCH(bool, editable);
    QFETCH(QString, table);
    QFETCH(bool, deletable);
    OstformFixture f;
    fill(f);
    f.open();
    auto* g = f.get<widgets::DataGrid>(grid);
    // Also guarantees that row 0 exists for the index and the key press below.
    QCOMPARE(f.grid(grid).size(), 1);

    QStringList shown;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        shown << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, captions);
    // The grid may sit on a tab that is not in front, where isVisible() would be false for any
    // header; isVisibleTo() asks whether the header would show if the grid did.
    QCOMPARE(g->horizontalHeader()->isVisibleTo(g), headers);
    QCOMPARE(bool(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable), editable);
    // The view's triggers are checked beside the model's flag because a user can start typing in a
    // cell only when both allow it.
    QCOMPARE(g->editTriggers() != QAbstractItemView::NoEditTriggers, editable);

    // Counted in the stored table, not in the grid, so a row that merely vanishes from view does
    // not pass as deleted. With the single history row, DBGrid3 takes historytable from 1 to 0,
    // while ostreltable stays at 1 for DBGrid4.
    const int before = f.folder.count(table);
    g->setCurrentIndex(g->model()->index(0, 0));
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(f.folder.count(table), deletable ? before - 1 : before);
    // A deletion goes through without a message, and a key press that deletes nothing is ignored
    // just as silently.
    QVERIFY(f.dialogs.messages().isEmpty());
}

void LayoutTest::orderingSources_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("source");
    QTest::newRow("item") << "orderitemc"
                          << "Order by Item"
                          << "select * from itemtable order by item";
    // The brackets are needed because GROUP is an SQL keyword.
    QTest::newRow("group") << "ordergroupc"
                           << "Order by Group"
                           << "select * from itemtable order by [group]";
    QTest::newRow("location") << "locationc"
                              << "Order by Location"
                              << "select * from itemtable order by location,item";
    QTest::newRow("department") << "bydepc"
                                << "Order by Dept."
                                << "select * from itemtable order by department,item";
    QTest::newRow("user1") << "user1c"
                           << "Order by user1"
                           << "select * from itemtable order by user1";
    QTest::newRow("user2") << "user2c"
                           << "Order by user2"
                           << "select * from itemtable order by user2";
}

void LayoutTest::orderingSources() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, source);
    OstformFixture f;
    fill(f);
    f.open();
    f.get<QTabWidget>("listacc")->setCurrentIndex(1);  // "List all items", where the buttons are
    QCOMPARE(f.data("Data8")->recordSource(), QString("itemtable"));  // until a button is pressed
    QCOMPARE(f.get<QAbstractButton>(button)->text(), caption);
    f.click(button);
    QCOMPARE(f.data("Data8")->recordSource(), source);
    // The ordering queries hold no placeholder, so no value may be bound to them.
    QVERIFY(f.data("Data8")->parameters().isEmpty());
    QCOMPARE(f.grid("DBGrid2").size(), 1);
}

void LayoutTest::itemListsTakeTheItemAsParameter() {
    OstformFixture f;
    f.addReferenceLists();
    // The apostrophe would end a quoted SQL literal early if the item were pasted into the query
    // text; as a bound value it needs no escaping.
    f.addItem("O'BRIEN-7");
    f.addAction("O'BRIEN-7", "Service", "Monthly", "Smith", "2000-03-01", "2000-03-31");
    f.open();
    // The item appears in none of these texts, only its placeholder. Data6 names its columns one
    // by one, in the order of the nine captions expected of the item details grid.
    const struct {
        const char* control;
        const char* source;
    } lists[] = {
        {"Data6",
         "select item,description,[group],location,datepurchased,serialno,department,status,"
         "supplier from itemtable where item = ?"},
        {"Data7", "select * from historytable where item = ? order by item,actionreqd"},
        {"Data9", "select * from ostreltable where item = ?"},
    };
    for (const auto& list : lists) {
        QCOMPARE(f.data(list.control)->recordSource(), QString(list.source));
        // Exactly one value, with its apostrophe neither doubled nor dropped. The test selects no
        // item itself: the only one stored must be current once the window is open.
        QCOMPARE(f.data(list.control)->parameters(), QVariantList{"O'BRIEN-7"});
    }
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
