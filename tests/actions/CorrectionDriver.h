#pragma once

// Correct... on the History page as a user meets it: the dialog the button opens for the row
// under the grid's current cell, its fields typed over, and OK.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "actions/CorrectionDialog.h"
#include "tests/actions/OstformFixture.h"

namespace ostrel::test {

inline actions::CorrectionDialog* openCorrection(OstformFixture& f) {
    f.click("hiscorrectc");
    for (auto* dialog : f.form->findChildren<actions::CorrectionDialog*>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

// The text of a field replaced by what is typed, key by key.
inline void typeInto(QWidget* dialog, const QString& name, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    if (!edit) {  // the date picker's text box
        QWidget* picker = dialog->findChild<QWidget*>(name);
        edit = picker ? picker->findChild<QLineEdit*>() : nullptr;
    }
    if (!edit) qFatal("no field %s", qPrintable(name));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void pressOk(QWidget* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("correctionButtons"));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Correct... on the current row: the fields typed (object name, text), the reason, OK.
inline void correct(OstformFixture& f, const QList<std::pair<QString, QString>>& typed,
                    const QString& reason) {
    actions::CorrectionDialog* dialog = openCorrection(f);
    if (!dialog) qFatal("Correct... opened no dialog");
    for (const auto& [name, text] : typed) typeInto(dialog, name, text);
    typeInto(dialog, QStringLiteral("correctionReason"), reason);
    pressOk(dialog);
    if (dialog->isVisible()) dialog->reject();  // refused: the user gives up
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ostrel::test
