// What a screen reader says of every entry field of every form: its accessible name, which is
// the caption of the label that has the field as its buddy, without the access-key marker.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "tests/app/ProgramDriver.h"
#include "widgets/bound/DatePicker.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {

const QString kMenu = QStringLiteral("startup");

// A control the user types or chooses a value in.
bool isEntry(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const widgets::DatePicker*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The line of a combo, a date picker or a spin box is part of that control, and a grid's cell
// editor part of the grid: neither is a field of its own.
bool partOfAnother(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (isEntry(p) || qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// On the form as it opens: shown, or on a page of a tab widget that another page covers now.
bool onTheForm(const QWidget* w, const QWidget* form) {
    for (const QWidget* c = w; c && c != form; c = c->parentWidget()) {
        if (!c->isHidden()) continue;
        const QWidget* stack = c->parentWidget();
        if (!qobject_cast<const QStackedWidget*>(stack) ||
            !qobject_cast<const QTabWidget*>(stack->parentWidget()))
            return false;
    }
    return true;
}

// A caption as it is read out: "&&" is an ampersand, an "&" before a letter marks the access key
// and one at the end marks nothing.
QString withoutAccessKey(const QString& caption) {
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        read += caption[i];
    }
    return read;
}

// The label that captions a field by where it stands: on the field's left beside it, else right
// above it. Named in a failure, to say which label the field wants as its own.
QLabel* standingBeside(const QWidget* field, const QList<QLabel*>& labels) {
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    const QRect f = field->geometry();
    for (QLabel* l : labels) {
        if (l->parentWidget() != field->parentWidget() || l->text().isEmpty()) continue;
        const QRect g = l->geometry();
        if (g.right() <= f.left() && g.top() <= f.bottom() && g.bottom() >= f.top()) {
            if (!left || g.right() > left->geometry().right()) left = l;
        } else if (g.bottom() <= f.top() && g.left() < f.right() && g.right() > f.left()) {
            if (!above || g.bottom() > above->geometry().bottom()) above = l;
        }
    }
    return left ? left : above;
}

QString named(const QLabel* label) {
    return label ? QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text())
                 : QStringLiteral("none");
}

struct Findings {
    int fields = 0;
    QStringList unnamed;   // the object names of the fields that fail
    QStringList failures;  // one line per field that fails: its object name and what is wrong
};

Findings examine(QWidget* form) {
    Findings out;
    const auto labels = form->findChildren<QLabel*>();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isEntry(w) || partOfAnother(w, form) || !onTheForm(w, form)) continue;
        ++out.fields;
        const QString field = w->objectName();
        QList<QLabel*> captions;
        for (QLabel* l : labels)
            if (l->buddy() == w) captions << l;
        if (captions.isEmpty()) {
            out.unnamed << field;
            out.failures << field + QStringLiteral(": no label has it as its buddy (beside it: %1)")
                                        .arg(named(standingBeside(w, labels)));
            continue;
        }
        if (captions.size() > 1) {
            out.unnamed << field;
            out.failures << field + QStringLiteral(": %1 labels have it as their buddy")
                                        .arg(captions.size());
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        const QString caption = withoutAccessKey(captions.first()->text());
        if (name.isEmpty() || name != caption) {
            out.unnamed << field;
            out.failures << QStringLiteral("%1: named \"%2\", its label %3 reads \"%4\"")
                                .arg(field, name, captions.first()->objectName(), caption);
        }
    }
    return out;
}

}  // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void accessKeyMarkersAreNotRead_data();
    void accessKeyMarkersAreNotRead();
    void everyFieldIsNamedByItsLabel_data();
    void everyFieldIsNamedByItsLabel();
};

void TestAccessibleNames::accessKeyMarkersAreNotRead_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "Item"
                           << "Item";
    QTest::newRow("access key") << "&Item No."
                                << "Item No.";
    QTest::newRow("inside") << "S&tatus"
                            << "Status";
    QTest::newRow("ampersand") << "Parts && Labour"
                               << "Parts & Labour";
    QTest::newRow("trailing") << "Item&"
                              << "Item&";
}

// The captions compared are read as a screen reader reads the label.
void TestAccessibleNames::accessKeyMarkersAreNotRead() {
    QFETCH(QString, caption);
    QFETCH(QString, read);
    QCOMPARE(withoutAccessKey(caption), read);
    QWidget parent;
    auto* label = new QLabel(caption, &parent);
    auto* field = new QLineEdit(&parent);
    label->setBuddy(field);
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), read);
}

void TestAccessibleNames::everyFieldIsNamedByItsLabel_data() {
    QTest::addColumn<QString>("opener");  // on the main menu; none for the main menu itself
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("hasFields");
    QTest::newRow("startup") << "" << kMenu << false;
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform" << true;
    QTest::newRow("itemform") << "menuitem"
                              << "itemform" << true;
    QTest::newRow("methodsform") << "menumethods"
                                 << "methodsform" << true;
    QTest::newRow("groupform") << "menugroup"
                               << "groupform" << true;
    QTest::newRow("operativeform") << "menuoperative"
                                   << "operativeform" << true;
    QTest::newRow("locationform") << "menulocation"
                                  << "locationform" << true;
    QTest::newRow("periodform") << "menuperiod"
                                << "periodform" << true;
    QTest::newRow("departmentform") << "menudepartment"
                                    << "departmentform" << true;
    QTest::newRow("statusform") << "menustatus"
                                << "statusform" << true;
    QTest::newRow("actionform") << "menuactionCommand1"
                                << "actionform" << true;
    QTest::newRow("schedulesform") << "menuschedules"
                                   << "schedulesform" << true;
    QTest::newRow("reportsform") << "menureports"
                                 << "reportsform" << false;
}

void TestAccessibleNames::everyFieldIsNamedByItsLabel() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(bool, hasFields);
    ProgramDriver p;
    QVERIFY(p.start());
    if (!opener.isEmpty()) QVERIFY(p.press(kMenu, opener));
    QVERIFY(p.isOpen(form));
    QCOMPARE(p.dialogs.messages(), QStringList());

    const Findings findings = examine(p.form(form));
    QCOMPARE(findings.fields > 0, hasFields);
    for (const QString& failure : findings.failures)
        qInfo("%s: %s", qPrintable(form), qPrintable(failure));
    QVERIFY2(findings.unnamed.isEmpty(),
             qPrintable(QStringLiteral("%1: %2 of %3 fields not named by their label: %4")
                            .arg(form)
                            .arg(findings.unnamed.size())
                            .arg(findings.fields)
                            .arg(findings.unnamed.join(QStringLiteral(", ")))));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
