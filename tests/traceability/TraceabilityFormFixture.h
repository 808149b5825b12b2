#pragma once

// What the tests of the traceability windows share: the windows installed as the program
// installs them, a register of its own, the dialog doubles, and the seams for choosing a file to
// attach and for the desktop's viewer answered by the test.

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "store/base/Clock.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TraceabilityRows.h"
#include "traceability/AttachmentFiles.h"
#include "traceability/RegisterTraceabilityForms.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::test {

class TraceabilityFormFixture {
public:
    TraceabilityFormFixture() : rows(folder.db()) {
        store::Clock::setToday(QDate(2000, 3, 15));
        traceability::registerTraceabilityForms(widgets::FormRegistry::instance());
        traceability::AttachmentFiles::install([this] { return toAttach; },
                                               [this](const QString& path) {
                                                   opened << path;
                                                   return true;
                                               });
    }
    ~TraceabilityFormFixture() {
        traceability::AttachmentFiles::install({}, {});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<QDialog*>(w)) w->close();
        widgets::FormRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store::Clock::setToday(QDate());
    }

    // The top-level window of that object name now shown; nullptr for none.
    template <typename T = QWidget>
    static T* shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                if (auto* t = qobject_cast<T*>(w)) return t;
        return nullptr;
    }
    // Runs `drive` on the modal window a click is about to open, once it is up.
    static void whenModal(std::function<void(QWidget*)> drive) {
        QTimer::singleShot(0, [drive] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) qFatal("no modal window is up");
            drive(modal);
        });
    }
    // The texts of a list's rows, its columns joined by "|".
    static QStringList rowsOf(const QTreeWidget* list) {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(r)->text(c);
            out << cells.join('|');
        }
        return out;
    }
    static QByteArray sha256Of(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&f);
        return hash.result().toHex();
    }
    QString fileOf(const QString& name, const QByteArray& bytes) {
        const QString path = folder.path() + '/' + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("can't write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

    TestFolder folder;
    TraceabilityRows rows;
    ScriptedDialogs dialogs;
    ScriptedFileDialogs fileDialogs;
    QString toAttach;    // what the file chooser answers next
    QStringList opened;  // the files handed to the desktop's viewer
};

}  // namespace ostrel::test
