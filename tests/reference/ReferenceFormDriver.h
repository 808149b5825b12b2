#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "reference/RegisterReferenceForms.h"
#include "store/records/DataControl.h"
#include "tests/support/forms/FormDriver.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::test {

inline const QStringList& referenceFormNames() {
    static const QStringList names{"groupform",  "locationform",  "departmentform", "statusform",
                                   "actionform", "operativeform", "periodform",     "methodsform"};
    return names;
}

// Opens the main menu and then one reference list form through the registry, as the main
// menu's button does, and drives it by the names of its controls.
class ReferenceFormDriver : public FormDriver {
public:
    explicit ReferenceFormDriver(const QString& name)
        : FormDriver(name, referenceFormNames(), reference::registerReferenceForms) {
        if (form) {
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form)) qWarning("%s is not active", qPrintable(name));
        }
    }

    store::DataControl* data() const { return child<store::DataControl>("datPrimaryRS"); }

    // Types at the end of what the box holds, as the user would.
    void type(const QString& box, const QString& text) const {
        QWidget* w = child<QWidget>(box);
        QVERIFY2(w, qPrintable(box));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_End,
                        qobject_cast<QLineEdit*>(w) ? Qt::NoModifier : Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }

    // Empties the box with the keyboard.
    void erase(const QString& box) const {
        QWidget* w = child<QWidget>(box);
        QVERIFY2(w, qPrintable(box));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }
};

// Puts names into a reference table, in this stored order.
inline void fillNames(TestFolder& folder, const QString& table, const QString& field,
                      const QStringList& names) {
    for (const auto& name : names)
        folder.exec(QStringLiteral("insert into \"%1\" (\"%2\") values (?)").arg(table, field),
                    {name});
}

inline QStringList storedNames(TestFolder& folder, const QString& table, const QString& field) {
    QStringList names;
    auto st = folder.db().prepare(
        QStringLiteral("select \"%2\" from \"%1\" order by rowid").arg(table, field));
    while (st->step()) names << st->value(0).toString();
    return names;
}

}  // namespace ostrel::test
