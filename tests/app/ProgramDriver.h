#pragma once

// The whole program as the user meets it: every subsystem's forms in the one registry, as the
// program's start registers them, on a program folder with the demo register and the report
// definitions, a fixed today, the dialog double, a recording help viewer and quit action.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "actions/RegisterActionForms.h"
#include "calendar/RegisterCalendarForms.h"
#include "items/RegisterItemForms.h"
#include "reference/RegisterReferenceForms.h"
#include "reports/RegisterReportForms.h"
#include "schedules/RegisterScheduleForms.h"
#include "shell/RegisterShellForms.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "traceability/RegisterTraceabilityForms.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::test {

class ProgramDriver {
public:
    // A Tuesday; the demo register's due dates are counted from it.
    static QDate today() { return QDate(2024, 5, 14); }
    static QString shown(const QDate& date) { return store::ShortDate::format(date); }

    ProgramDriver() {
        store::Clock::setToday(today());
        folder = std::make_unique<TestFolder>(TestFolder::Contents::Demo);
        const QDir source(QStringLiteral(OSTREL_SOURCE_DIR "/reports/definitions"));
        for (const QString& name : source.entryList({QStringLiteral("*.rpt")}))
            QFile::copy(source.filePath(name), folder->path() + QLatin1Char('/') + name);

        auto& r = registry();
        r.closeAll();
        r.clearFactories();
        shell::registerShellForms(r);
        reference::registerReferenceForms(r);
        items::registerItemForms(r);
        actions::registerActionForms(r);
        schedules::registerScheduleForms(r);
        calendar::registerCalendarForms(r);
        reports::registerReportForms(r);
        traceability::registerTraceabilityForms(r);
        r.setQuitAction([this] { ++quits; });
        widgets::HelpInvoker::setViewer(
            [this](const QString& file, int command) { helpShown.emplace_back(file, command); });
        widgets::HelpInvoker::setTopicViewer(
            [this](const QString&, const QString& topic) { helpTopics << topic; });
        widgets::Pointer::set(widgets::Pointer::Shape::Default);
    }
    ~ProgramDriver() {
        registry().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registry().setQuitAction({});
        widgets::HelpInvoker::setViewer({});
        widgets::HelpInvoker::setTopicViewer({});
        folder.reset();
        store::Clock::setToday(QDate());
    }

    static widgets::FormRegistry& registry() { return widgets::FormRegistry::instance(); }

    // The program's start: the main menu loaded and shown.
    widgets::Form* start() {
        widgets::Form* menu = registry().show(widgets::FormRegistry::mainMenuName());
        if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
        return menu;
    }

    widgets::Form* form(const QString& name) const { return registry().form(name); }
    bool isOpen(const QString& name) const { return registry().isOpen(name); }

    template <typename T = QWidget>
    T* child(const QString& formName, const QString& name) const {
        widgets::Form* f = form(formName);
        return f ? f->findChild<T*>(name) : nullptr;
    }

    // Presses a button of an open form and lets the events it posts run (the splash loads
    // ostform once it is on the screen). False when the button is not there to be pressed.
    bool press(const QString& formName, const QString& button) {
        auto* b = child<QAbstractButton>(formName, button);
        if (!b || !b->isEnabled() || !b->isVisibleTo(form(formName))) return false;
        b->click();
        settle();
        return true;
    }
    bool pressHelp(const QString& formName) {
        auto* a = child<QAction>(formName, QStringLiteral("helpc"));
        if (!a || !a->isEnabled()) return false;
        a->trigger();
        return true;
    }
    // Until no splash is left on the screen.
    static void settle() {
        for (int i = 0; i < 100 && registry().isOpen(QStringLiteral("Splash")); ++i)
            QTest::qWait(10);
        QCoreApplication::processEvents();
    }

    // Brings a form's list into view: the tab of the action form's item browser of that caption,
    // or the form's button of that name.
    bool showList(const QString& formName, const QString& list) {
        if (auto* tabs = child<QTabWidget>(formName, QStringLiteral("listacc"))) {
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->tabText(t) == list) tabs->setCurrentIndex(t);
            return tabs->tabText(tabs->currentIndex()) == list;
        }
        return press(formName, list);
    }

    void move(const QString& formName, const QString& control, const QString& button) {
        auto* nav = child<QWidget>(formName, control + QStringLiteral("Navigator"));
        QVERIFY2(nav, qPrintable(control));
        auto* b = nav->findChild<QAbstractButton*>(button);
        QVERIFY2(b, qPrintable(button));
        b->click();
    }
    QString text(const QString& formName, const QString& name) const {
        if (auto* c = child<widgets::LookupCombo>(formName, name)) return c->text();
        if (auto* d = child<widgets::DatePicker>(formName, name)) return d->text();
        if (auto* e = child<QLineEdit>(formName, name)) return e->text();
        return QStringLiteral("<no %1>").arg(name);
    }
    // The rows a grid shows, one text per row, its columns joined by "|".
    QStringList grid(const QString& formName, const QString& name) const {
        QStringList rows;
        auto* g = child<widgets::DataGrid>(formName, name);
        if (!g) return {QStringLiteral("<no %1>").arg(name)};
        for (int r = 0; r < g->shownRowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->model()->columnCount(); ++c) cells << g->cellText(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    std::unique_ptr<TestFolder> folder;
    ScriptedDialogs dialogs;
    std::vector<std::pair<QString, int>> helpShown;
    QStringList helpTopics;  // what F1 asked for
    int quits = 0;
};

}  // namespace ostrel::test
