// The keyboard alone reaches every control: Tab walks each form's enabled buttons, fields and
// lists (each page of a tab widget in turn) and comes round to where it began; Tab and Shift+Tab
// leave a grid, whose cells the arrow keys walk; Ctrl+Tab still switches a tab widget's pages.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "tests/app/EveryForm.h"
#include "tests/app/ProgramDriver.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/grid/DataGrid.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {

const QString kMenu = QStringLiteral("startup");

// What the user works with: buttons, fields and lists.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const widgets::DatePicker*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The line of a combo or a date picker, its drop button, and a view's own scroll bars and
// headers are parts of one control.
bool partOfAnother(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (isControl(p) && !qobject_cast<const QAbstractButton*>(p)) return true;
    return false;
}

QString nameOf(const QWidget* w) {
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
             : QStringLiteral("<none>");
}

// The control of the form that a focused widget belongs to.
const QWidget* controlOf(const QWidget* focused, const QWidget* form) {
    const QWidget* found = focused;
    for (const QWidget* p = focused; p && p != form; p = p->parentWidget())
        if (isControl(p)) found = p;
    return found;
}

// Presses Tab (or Shift+Tab) from the focused control until the focus comes round: the controls
// met, in order.
QList<const QWidget*> walk(QWidget* form, bool back, int most = 200) {
    QList<const QWidget*> met;
    for (int i = 0; i < most; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != form) break;
        const QWidget* control = controlOf(focused, form);
        if (!met.isEmpty() && control == met.first()) break;
        met << control;
        // Shift+Tab comes as Backtab, as the keyboard sends it.
        QTest::keyClick(focused, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return met;
}

// The controls the user can see and use now. Option buttons that exclude one another are one
// stop, whose arrow keys choose among them: the first of them stands for them all.
QList<const QWidget*> usable(QWidget* form) {
    QList<const QWidget*> out;
    QSet<const QWidget*> groups;  // the parents of option buttons met
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isControl(w) || partOfAnother(w, form) || !w->isVisible() || !w->isEnabled()) continue;
        auto* option = qobject_cast<QRadioButton*>(w);
        if (option && option->autoExclusive()) {
            if (groups.contains(option->parentWidget())) continue;
            groups << option->parentWidget();
        }
        out << w;
    }
    return out;
}

// Whether the walk met the control, or for an option button another of its group.
bool met(const QList<const QWidget*>& walked, const QWidget* control) {
    auto* option = qobject_cast<const QRadioButton*>(control);
    for (const QWidget* w : walked) {
        if (w == control) return true;
        auto* other = qobject_cast<const QRadioButton*>(w);
        if (option && other && option->autoExclusive() &&
            other->parentWidget() == option->parentWidget())
            return true;
    }
    return false;
}

QStringList names(const QList<const QWidget*>& widgets) {
    QStringList out;
    for (const QWidget* w : widgets) out << nameOf(w);
    return out;
}

}  // namespace

class TestTabOrder : public QObject {
    Q_OBJECT

private slots:
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void doActionIsReachedAndItsFieldsAfterIt();
    void aGridIsLeftByTabAndWalkedByArrows();
    void ctrlTabSwitchesPages();
};

void TestTabOrder::tabReachesEveryControl_data() {
    QTest::addColumn<QString>("opener");  // on the main menu; none for the main menu itself
    QTest::addColumn<QString>("form");
    for (const test::FormOpener& f : test::everyForm()) QTest::newRow(f.form) << f.opener << f.form;
}

void TestTabOrder::tabReachesEveryControl() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    if (!opener.isEmpty()) QVERIFY(p.press(kMenu, opener));
    QWidget* f = p.form(form);
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));

    // Each page of each tab widget in turn; a form without one is walked once.
    QList<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
    for (QTabWidget* tabs : f->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) pages.append({tabs, i});
    for (const auto& [tabs, page] : pages) {
        if (tabs) tabs->setCurrentIndex(page);
        const QString where = tabs ? tabs->tabText(page) : QStringLiteral("the form");
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != f)
            QTest::keyClick(f, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget(), qPrintable(where));
        const QList<const QWidget*> forth = walk(f, false);
        QStringList missed;
        for (const QWidget* w : usable(f))
            if (!met(forth, w)) missed << nameOf(w);
        QVERIFY2(missed.isEmpty(),
                 qPrintable(QStringLiteral("%1, %2: Tab never reaches %3; it "
                                           "goes %4")
                                .arg(form, where, missed.join(", "), names(forth).join(" > "))));
        // Shift+Tab walks the same controls.
        const QList<const QWidget*> back = walk(f, true);
        QCOMPARE(QSet<const QWidget*>(back.begin(), back.end()),
                 QSet<const QWidget*>(forth.begin(), forth.end()));
    }
}

// Do Action comes by Tab on the tab Update; pressed with Space, its fields open and Tab reaches
// each of them and the Update that stores them.
void TestTabOrder::doActionIsReachedAndItsFieldsAfterIt() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    QWidget* f = p.form("ostform");
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    auto* doAction = f->findChild<QAbstractButton*>("addhis");
    QVERIFY(doAction);
    QTest::keyClick(f, Qt::Key_Tab);
    for (int i = 0; i < 60 && QApplication::focusWidget() != doAction; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), doAction);
    QTest::keyClick(doAction, Qt::Key_Space);
    QVERIFY(!doAction->isEnabled());
    const QList<const QWidget*> walked = walk(f, false);
    QStringList missed;
    for (const QWidget* w : usable(f))
        if (!met(walked, w)) missed << nameOf(w);
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(", ")));
    QVERIFY2(names(walked).contains("updatec"), qPrintable(names(walked).join(" > ")));
}

void TestTabOrder::aGridIsLeftByTabAndWalkedByArrows() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    QWidget* f = p.form("ostform");
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    widgets::DataGrid* grid = nullptr;
    for (auto* g : f->findChildren<widgets::DataGrid*>())
        if (g->isVisible() && g->model()->columnCount() > 1 && g->shownRowCount() > 1) grid = g;
    QVERIFY(grid);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().column(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != grid, "Tab stays in the grid");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(QApplication::focusWidget() != grid, "Shift+Tab stays in the grid");
}

void TestTabOrder::ctrlTabSwitchesPages() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    QWidget* f = p.form("ostform");
    auto* tabs = f->findChild<QTabWidget*>("listacc");
    QVERIFY(tabs);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    tabs->setCurrentIndex(0);
    widgets::DataGrid* grid = nullptr;
    for (auto* g : tabs->currentWidget()->findChildren<widgets::DataGrid*>())
        if (g->isVisible()) grid = g;
    QVERIFY(grid);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 0);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
