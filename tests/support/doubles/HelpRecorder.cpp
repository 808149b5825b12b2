/*
 * Records calls to the help viewer as text and checks the Help entry of a form's menu bar. A test
 * triggers the entry and compares asked() with contents(), which builds its line in the same
 * format.
 */
#include "tests/support/doubles/HelpRecorder.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include "store/files/ProgramFolder.h"
#include "widgets/seams/HelpInvoker.h"

namespace ostrel::test {

HelpRecorder::HelpRecorder() {
    // The viewer holds a pointer to this object, which is why copying is barred and the destructor
    // clears it.
    widgets::HelpInvoker::setViewer([this](const QString& file, int command) {
        asked_ << file + " " + QString::number(command);
    });
}

HelpRecorder::~HelpRecorder() {
    widgets::HelpInvoker::setViewer({});
}

QStringList HelpRecorder::contents() {
    return {store::ProgramFolder::file("ostrel.HLP") + " " +
            QString::number(widgets::HelpInvoker::Contents)};
}

QAction* soleHelpEntry(const QWidget* form) {
    auto* bar = form ? form->findChild<QMenuBar*>() : nullptr;
    // The functions behind QVERIFY and QCOMPARE are called directly because the macros return
    // without a value, and this function must give a pointer.
    if (!QTest::qVerify(bar != nullptr, "bar", "the form has a menu bar", __FILE__, __LINE__))
        return nullptr;
    const QList<QAction*> entries = bar->actions();
    if (!QTest::qCompare(entries.size(), qsizetype(1), "entries.size()", "1", __FILE__, __LINE__))
        return nullptr;
    QAction* help = entries.first();
    if (!QTest::qCompare(help->objectName(), QStringLiteral("helpc"), "help->objectName()",
                         "\"helpc\"", __FILE__, __LINE__) ||
        !QTest::qCompare(help->text(), QStringLiteral("&Help"), "help->text()", "\"&Help\"",
                         __FILE__, __LINE__) ||
        !QTest::qVerify(!help->menu(), "!help->menu()", "the entry has no submenu", __FILE__,
                        __LINE__))
        return nullptr;
    return help;
}

}  // namespace ostrel::test
