// The real message box: the answer of the button chosen, and a box whose window goes while it
// waits.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/seams/QtDialogs.h"

using namespace ostrel;
using widgets::Dialogs;

class TestQtDialogs : public QObject {
    Q_OBJECT

private slots:
    void answer_data();
    void answer();
    void boxesReadOutWhatTheyShow_data();
    void boxesReadOutWhatTheyShow();
};

void TestQtDialogs::answer_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("done");  // what happens while the box is up
    QTest::addColumn<int>("answer");
    using B = Dialogs::Buttons;
    using A = Dialogs::Answer;
    QTest::newRow("OK chosen") << int(B::OkCancel) << "first" << int(A::Ok);
    QTest::newRow("Cancel chosen") << int(B::OkCancel) << "second" << int(A::Cancel);
    QTest::newRow("Yes chosen") << int(B::YesNo) << "first" << int(A::Yes);
    // The window the box belongs to is freed (a form closed meanwhile): the box goes with it,
    // and counts as escaped.
    QTest::newRow("OK/Cancel, window gone") << int(B::OkCancel) << "window" << int(A::Cancel);
    QTest::newRow("Yes/No, window gone") << int(B::YesNo) << "window" << int(A::No);
    QTest::newRow("OK, window gone") << int(B::Ok) << "window" << int(A::Ok);
}

void TestQtDialogs::answer() {
    QFETCH(int, buttons);
    QFETCH(QString, done);
    QFETCH(int, answer);
    auto* window = new QWidget;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPointer<QMessageBox> seen;
    bool found = false;
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        seen = box;
        found = box != nullptr;
        if (!box) return;
        if (done == "window") {
            delete window;
            window = nullptr;
        } else {
            QAbstractButton* b = box->button(
                done == "first"
                    ? (buttons == int(Dialogs::Buttons::YesNo) ? QMessageBox::Yes : QMessageBox::Ok)
                    : QMessageBox::Cancel);
            QVERIFY(b);
            b->click();
        }
    });
    widgets::QtDialogs dialogs;
    const auto got = dialogs.message("Go on?", "Ostrel Database", Dialogs::Buttons(buttons), 2);
    QVERIFY(found);
    QVERIFY(seen.isNull());  // the box is gone once answered
    QCOMPARE(int(got), answer);
    delete window;
}

void TestQtDialogs::boxesReadOutWhatTheyShow_data() {
    QTest::addColumn<bool>("input");
    QTest::newRow("message box") << false;
    QTest::newRow("input box") << true;
}

// A screen reader hears the box's title and text (an input box's line is named by its prompt),
// and a short box is as wide as its title.
void TestQtDialogs::boxesReadOutWhatTheyShow() {
    QFETCH(bool, input);
    QString name, description, lineName;
    int width = 0, titleWidth = 0;
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        if (auto* line = box->findChild<QLineEdit*>())
            lineName = QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->reject();
    });
    widgets::QtDialogs dialogs;
    if (input)
        dialogs.input("Item", "Ostrel Database", QString());
    else
        dialogs.message("OK", "Ostrel Database", Dialogs::Buttons::Ok, 1);
    QCOMPARE(name, QStringLiteral("Ostrel Database"));
    QCOMPARE(description, input ? QStringLiteral("Item") : QStringLiteral("OK"));
    if (input) QCOMPARE(lineName, QStringLiteral("Item"));
    QVERIFY2(width > titleWidth + 100,
             qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_QtDialogs.moc"
