/*
 * Takes two paths through the window, a new action saved and an existing one done, once for each
 * locale and typed date that addTypedDateRows supplies. Before each row, init sets the locale,
 * then builds and opens the window on a register of two actions. The test types the date, moves
 * the focus on, and checks first what the box shows back and then what the register holds. The
 * stored date is expected as 2000-03-10 in every row, however it was typed.
 */
#include <QtTest>

#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/TypedDates.h"

using namespace ostrel;
using test::OstformFixture;

// The date boxes of the action maintenance window read dates as the user types them in their
// locale, and show back with four digits what was read.
class TypedDatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newActionIsSaved_data() { test::addTypedDateRows(); }
    void newActionIsSaved();
    void doneActionIsStored_data() { test::addTypedDateRows(); }
    void doneActionIsStored();

private:
    // Declared before f_, so that members destroyed in reverse order also let the window go before
    // the locale.
    std::unique_ptr<test::LocaleForTest> locale_;
    std::unique_ptr<OstformFixture> f_;
    QString typed_, shownBack_;

    // There are two actions so that doneActionIsStored has to move to the second, PUMP-01. Its
    // dates start in January, so the dates stored later cannot be mistaken for the old ones.
    static void fill(OstformFixture& f) {
        f.addReferenceLists();
        f.addItem("ALPHA-1");
        f.addItem("PUMP-01");
        f.addAction("ALPHA-1", "Inspect", "Weekly", "Smith", "2000-03-01", "2000-03-08");
        f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09");
    }
    // Qt delivers focus changes only within an active window, and typeAndLeave relies on them.
    static void openActive(OstformFixture& f) {
        f.open();
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form));
    }
    // Types into the box as the user does, then leaves it for `next`.
    static void typeAndLeave(OstformFixture& f, const QString& box, const QString& text,
                             const QString& next) {
        // The name may belong to a date picker or to a plain line edit. The typed findChild gives
        // null for the latter, which selects the second branch.
        QLineEdit* line = f.form->findChild<widgets::DatePicker*>(box)
                              ? f.get<widgets::DatePicker>(box)->lineEdit()
                              : f.get<QLineEdit>(box);
        // The old text is cleared and the new one entered by key events, so the box goes through
        // the same edits as under a user's hands, which setting its text would bypass.
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
        f.get(next)->setFocus();
    }
};

// Each case opens the window in its locale on the same register.
void TypedDatesTest::init() {
    // QtTest calls init once for each data row, so the row's columns can be fetched here. They are
    // kept in members for the test that follows.
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shownBack);
    typed_ = typed;
    shownBack_ = shownBack;
    locale_ = std::make_unique<test::LocaleForTest>(locale);
    f_ = std::make_unique<OstformFixture>();
    fill(*f_);
    openActive(*f_);
}

void TypedDatesTest::cleanup() {
    // The window goes first, so it lives wholly within the locale it was opened in.
    f_.reset();
    locale_.reset();
}

void TypedDatesTest::newActionIsSaved() {
    OstformFixture& f = *f_;
    const QString& typed = typed_;
    const QString& shownBack = shownBack_;

    f.click("newc");
    f.type("DBCombo1", "NEW-ONE");
    f.type("DBCombo2", "Calibrate");
    f.type("DBCombo3", "Monthly");
    f.type("DBCombo4", "Smith");
    typeAndLeave(f, "text2", typed, "Text3");
    QCOMPARE(f.text("text2"), shownBack);
    typeAndLeave(f, "Text3", typed, "Text6");  // a text box that holds a date reads it too
    QCOMPARE(f.text("Text3"), shownBack);
    f.click("savec");

    QCOMPARE(f.dialogs.messages(), QStringList{"Record Saved"});
    // The due date typed into Text3 is not the one kept. It is worked out from the start date and
    // the frequency: Monthly here adds 30 days, so 10 March gives 9 April, and Text3 shows that
    // after the save.
    QCOMPARE(f.actionRow("NEW-ONE", "Calibrate").mid(0, 2),
             (QVariantList{"2000-03-10", "2000-04-09"}));
    QCOMPARE(f.text("text2"), shownBack);
    QCOMPARE(f.text("Text3"), OstformFixture::shown(QDate(2000, 4, 9)));
}

void TypedDatesTest::doneActionIsStored() {
    OstformFixture& f = *f_;
    const QString& typed = typed_;
    const QString& shownBack = shownBack_;
    // The window opens on ALPHA-1, and one step on reaches PUMP-01. The check that follows makes
    // sure the rest acts on that action.
    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));

    f.click("addhis");
    typeAndLeave(f, "SSDateCombo1", typed, "Text4");
    QCOMPARE(f.text("SSDateCombo1"), shownBack);
    f.type("Text4", "Within tolerance");
    f.click("updatec");

    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(f.folder.scalar("select \"date\" from historytable where item = 'PUMP-01'"),
             QVariant("2000-03-10"));
    // Doing the action moves its own row on as well as adding to the history: the start goes from
    // 2000-01-10 to the date done, and the due date to 30 days after it.
    QCOMPARE(f.actionRow("PUMP-01", "Calibrate").mid(0, 3),
             (QVariantList{"2000-03-10", "2000-04-09", "Within tolerance"}));
    QCOMPARE(f.text("SSDateCombo1"), shownBack);
}

QTEST_MAIN(TypedDatesTest)
#include "tst_typeddates.moc"
