// No control of a window lies over another: on every form, and on every page of its tabs once
// the page is built, two controls the user can see in the same place would hide one of them (a
// button under another can't be pressed, a text under a button can't be read).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "tests/app/EveryForm.h"
#include "tests/app/ProgramDriver.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {

// The controls a user presses, types into or reads; a label without text holds nothing to read.
bool isControl(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

QString named(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The pairs of visible sibling controls under `parent` (at any depth) whose places meet.
QStringList overlapsIn(const QWidget* form) {
    QStringList found;
    QList<const QWidget*> parents{form};
    for (const QWidget* w : form->findChildren<QWidget*>()) parents << w;
    for (const QWidget* parent : parents) {
        QList<const QWidget*> shown;
        for (QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(form) && isControl(w)) shown << w;
        }
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    found << QStringLiteral("%1 over %2").arg(named(shown[i]), named(shown[j]));
    }
    return found;
}

}  // namespace

class TestOverlap : public QObject {
    Q_OBJECT

private slots:
    void noControlLiesOverAnother_data();
    void noControlLiesOverAnother();
};

void TestOverlap::noControlLiesOverAnother_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    for (const test::FormOpener& f : test::everyForm())
        QTest::newRow(f.form) << QString::fromLatin1(f.opener) << QString::fromLatin1(f.form);
}

void TestOverlap::noControlLiesOverAnother() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    if (!opener.isEmpty()) QVERIFY(p.press("startup", opener));
    QWidget* f = p.form(form);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QStringList found = overlapsIn(f);
    for (QTabWidget* tabs : f->findChildren<QTabWidget*>()) {
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QCoreApplication::processEvents();
            for (const QString& o : overlapsIn(f))
                if (!found.contains(o)) found << o;
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
}

QTEST_MAIN(TestOverlap)
#include "tst_overlap.moc"
