/*
 * Fills a temporary register by direct SQL, opens the window on it, then works its controls by
 * object name and reads back what they show. A test adds its rows first and calls open() next,
 * because form is null until then and the calls that click, type or read a control go through it.
 * actionRow() asks the database instead, so a test can tell what was stored from what is
 * displayed. The clock and the form registry are shared by the whole process, so the destructor
 * closes the forms and clears the day for the next test.
 */
#pragma once

// A fixture for the tests of the action maintenance window: a temporary program folder with a
// small register, a fixed "today", the dialog double, and the window opened as the main menu
// opens it.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "actions/ActionForm.h"
#include "actions/RegisterActionForms.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"

namespace ostrel::test {

class OstformFixture {
public:
    // The tests pick their dates around this day: an action due on 2000-03-15 counts as overdue,
    // one due on 2000-03-16 doesn't.
    static QDate today() { return QDate(2000, 3, 15); }
    static QString shown(const QDate& date) { return store::ShortDate::format(date); }

    // The day is set before open(), so the window is built with it. A test that needs another day
    // sets the clock again between construction and open(), as caption() does.
    OstformFixture() { store::Clock::setToday(today()); }
    ~OstformFixture() {
        widgets::FormRegistry::instance().closeAll();
        // No event loop is running here to carry out deleteLater(), so the pending deletions are
        // sent by hand while folder and dialogs still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store::Clock::setToday(QDate());
    }

    // Periods (Monthly 30 days, Weekly 7, On the day 0, Open without days), actions, operatives,
    // a method and the given items.
    void addReferenceLists() {
        // Only the first entry names the pair type and the braced ones convert to it. 0 days and
        // no days are separate cases: with 0 an action is due on its own action date, with none it
        // has no next date.
        for (auto [period, days] : {std::pair<const char*, QVariant>{"Monthly", 30},
                                    {"Weekly", 7},
                                    {"On the day", 0},
                                    {"Open", QVariant()}})
            folder.exec("insert into periodtable (period, days) values (?, ?)", {period, days});
        for (const char* a : {"Calibrate", "Inspect", "Service"})
            folder.exec("insert into actiontable (action) values (?)", {a});
        for (const char* o : {"Jones", "Patel", "Smith"})
            folder.exec("insert into operativetable (operative) values (?)", {o});
        folder.exec("insert into methods (method) values ('Bench test')");
    }
    void addItem(const QString& item, const QString& group = "Pumps",
                 const QString& location = "Plant") {
        folder.exec(
            "insert into itemtable (item, description, \"group\", location) "
            "values (?, ?, ?, ?)",
            {item, "Item " + item, group, location});
    }
    // A scheduled action; dates as yyyy-MM-dd or empty.
    void addAction(const QString& item, const QString& action, const QString& period,
                   const QString& operative, const QString& lastdate, const QString& nextdate,
                   const QString& opertemp = "Smith") {
        // An empty date is handed over as an invalid QVariant, not as empty text, because a stored
        // row holds NULL for it. Nothing is worked out from the period either: the caller passes a
        // nextdate that fits, such as 2000-03-01 with Monthly and 2000-03-31.
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        folder.exec(
            "insert into ostreltable (item, actionreqd, method, period, operative, "
            "lastdate, nextdate, results, notes, opertemp) "
            "values (?, ?, 'Bench test', ?, ?, ?, ?, 'old results', 'old notes', ?)",
            {item, action, period, operative, orNull(lastdate), orNull(nextdate), opertemp});
    }
    void addHistory(const QString& item, const QString& action, const QString& date) {
        folder.exec(
            "insert into historytable (item, actionreqd, \"date\", operative) "
            "values (?, ?, ?, 'Jones')",
            {item, action, date});
    }

    widgets::Form* open() {
        auto& registry = widgets::FormRegistry::instance();
        actions::registerActionForms(registry);
        // The registry finds the form by name, so the registration has to come first. Closing the
        // window doesn't reset form; use it only while the window is open.
        form = registry.show("ostform");
        return form;
    }

    template <typename T = QWidget>
    T* get(const QString& name) const {
        T* w = form->findChild<T*>(name);
        if (auto* actionForm = qobject_cast<actions::ActionForm*>(form); !w && actionForm) {
            actionForm->control(name);  // a browser page not shown yet is built on asking
            w = form->findChild<T*>(name);
        }
        // qFatal ends the test program, so callers use the result without a null check. A control
        // of that name but of another class than T ends here too.
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    store::DataControl* data(const QString& name) const { return get<store::DataControl>(name); }
    void click(const QString& name) {
        auto* b = get<QAbstractButton>(name);
        // click() does nothing on a disabled button but does work on a hidden one. Either case
        // only leaves a warning in the log; the test's own checks decide.
        if (!b->isEnabled() || !b->isVisibleTo(form))
            qWarning("clicking %s, not open", qPrintable(name));
        b->click();
    }
    void move(const QString& button) {  // first, previous, next, last of the record navigator
        form->findChild<QWidget*>("Data1Navigator")->findChild<QAbstractButton*>(button)->click();
    }
    QString text(const QString& name) const {
        if (auto* c = form->findChild<widgets::LookupCombo*>(name)) return c->text();
        if (auto* d = form->findChild<widgets::DatePicker*>(name)) return d->text();
        return get<QLineEdit>(name)->text();
    }
    void type(const QString& name, const QString& value) {
        if (auto* c = form->findChild<widgets::LookupCombo*>(name)) return c->setText(value);
        if (auto* d = form->findChild<widgets::DatePicker*>(name)) return d->setText(value);
        auto* e = get<QLineEdit>(name);
        e->selectAll();
        // Everything is selected, so the first key typed replaces the old text. An empty value
        // sends no keys at all and would leave the old text standing, hence the Delete.
        if (value.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, value);
    }
    // Shows the browser's tab of that caption as a click on it does; false when there is none.
    bool showTab(const QString& caption) {
        auto* tabs = get<QTabWidget>("listacc");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // Compares the tab now in front, since an unknown caption leaves the former one there.
        return tabs->tabText(tabs->currentIndex()) == caption;
    }
    // The rows a grid shows, one text per row, its columns joined by "|".
    QStringList grid(const QString& name) const {
        auto* g = get<widgets::DataGrid>(name);
        QStringList rows;
        for (int r = 0; r < g->shownRowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->model()->columnCount(); ++c) cells << g->cellText(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    QVariantList actionRow(const QString& item, const QString& action) {
        auto st = folder.db().prepare(
            "select lastdate, nextdate, results, notes, opertemp, operative from ostreltable "
            "where item = ? and actionreqd = ?");
        st->bindAll({item, action});
        QVariantList row;
        // Values come in the order of the select, lastdate at 0 to operative at 5. The list is
        // empty when no row matches, and only the first match is read.
        if (st->step())
            for (int c = 0; c < st->columnCount(); ++c) row << st->value(c);
        return row;
    }

    // Members are destroyed in reverse order after the destructor's body, so dialogs goes before
    // folder and both outlast the forms closed there.
    TestFolder folder;
    ScriptedDialogs dialogs;
    widgets::Form* form = nullptr;
};

}  // namespace ostrel::test
