/*
 * Shows a done action's stored values in entry fields and passes on only those that differ. The
 * values given at construction stay untouched in original_, and changed compares the fields with
 * them when OK is pressed. accept then runs its checks, calls the store function and closes the
 * dialog only if that returns without throwing.
 */
#include "actions/CorrectionDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "actions/ActionObjectNames.h"
#include "store/base/ShortDate.h"
#include "store/schema/Schema.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::actions {

namespace {

using N = ActionObjectNames;
using widgets::Dialogs;

// The label's object name is the field's with "Label" added, as in correctionDateLabel.
QLabel* caption(QWidget* parent, const QString& name, const char* text, QWidget* field) {
    using widgets::FieldLabel;
    QLabel* label =
        FieldLabel::make(parent, name + QStringLiteral("Label"), QString::fromUtf8(text),
                         FieldLabel::Weight::Normal, FieldLabel::Border::Line);
    label->setBuddy(field);  // a screen reader names the field by its caption
    return label;
}

// The column's size in the schema limits what can be typed; 255 applies where the field is unknown
// or has no positive size. The table itself must be in the schema, since it is used unchecked.
int widthOf(const QString& field) {
    const store::FieldDef* f = store::Schema::table(QStringLiteral("historytable"))->field(field);
    return f && f->size > 0 ? f->size : 255;
}

}  // namespace

CorrectionDialog::CorrectionDialog(const QString& title, const Values& original, Store store,
                                   QWidget* parent)
    : QDialog(parent), original_(original), store_(std::move(store)) {
    setObjectName(N::CorrectionDialog);
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    date_ = new widgets::DatePicker(N::CorrectionDate, this);
    // The parameter named original hides the method of that name, hence this->.
    date_->setDate(store::ShortDate::fromIso(this->original(QStringLiteral("date"))));
    grid->addWidget(caption(this, N::CorrectionDate, "Date:", date_->lineEdit()), 0, 0);
    grid->addWidget(date_, 0, 1, Qt::AlignLeft);
    operative_ = line(1, N::CorrectionOperative, "Operative/Responsibility:", "operative");
    results_ = line(2, N::CorrectionResults, "Results:", "results");
    notes_ = line(3, N::CorrectionNotes, "Notes:", "notes");
    reason_ = line(4, N::CorrectionReason, "Reason for the correction:", QString());
    reason_->setPlaceholderText(QStringLiteral("asked for: kept with the correction"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(N::CorrectionButtons);
    grid->addWidget(buttons, 5, 0, 1, 2);
    // accept is virtual, so OK runs the checks below before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CorrectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CorrectionDialog::reject);
    resize(640, sizeHint().height());
}

QLineEdit* CorrectionDialog::line(int row, const char* name, const char* text,
                                  const QString& field) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // The reason is passed without a field name, so it starts blank and gets no limit from the
    // schema.
    if (!field.isEmpty()) {
        edit->setText(original(field));
        edit->setMaxLength(widthOf(field));
    }
    // The constructor must have set the grid as the dialog's layout before the first call, because
    // the cast is not checked.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(caption(this, name, text, edit), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// A field missing from the original values reads as empty, just as a null one does, so an entry
// left blank counts as unchanged in both cases.
QString CorrectionDialog::original(const QString& field) const {
    for (const auto& [name, value] : original_)
        if (name == field) return value.toString();
    return {};
}

// Appends to the list it is given, so the caller passes an empty one. A false return comes before
// anything is appended.
bool CorrectionDialog::changed(Values* corrected) const {
    const QString typed = date_->text().trimmed();
    const QDate date = date_->date();
    if (!typed.isEmpty() && !date.isValid()) return false;
    const QString iso = date.isValid() ? store::ShortDate::toIso(date) : QString();
    // Dates are compared in their stored form: 2000-08-05 left alone gives the same text and is
    // skipped. A cleared date is handed on as null.
    if (iso != original(QStringLiteral("date")))
        corrected->emplace_back(QStringLiteral("date"), iso.isEmpty() ? QVariant() : QVariant(iso));
    const std::pair<const char*, QLineEdit*> texts[] = {
        {"operative", operative_}, {"results", results_}, {"notes", notes_}};
    // Unlike the date, a cleared text is handed on as an empty string, not as null.
    for (const auto& [field, edit] : texts)
        if (edit->text() != original(QString::fromLatin1(field)))
            corrected->emplace_back(QString::fromLatin1(field),
                                    edit->text().isEmpty() ? QStringLiteral("") : edit->text());
    return true;
}

void CorrectionDialog::accept() {
    Values corrected;
    if (!changed(&corrected)) {
        Dialogs::inform(QStringLiteral("The corrected date can't be read: type it as %1.")
                            .arg(store::ShortDate::pattern()));
        return;
    }
    if (corrected.empty()) {
        Dialogs::inform(QStringLiteral("Nothing was corrected: change a field, or Cancel."));
        return;
    }
    if (reason_->text().trimmed().isEmpty()) {
        Dialogs::inform(QStringLiteral("A correction needs its reason: nothing was stored."));
        return;
    }
    // The store may still refuse by throwing. Returning here skips QDialog::accept, so what the
    // user typed remains on screen.
    try {
        store_(corrected, reason_->text().trimmed());
    } catch (const std::exception& e) {
        Dialogs::inform(QString::fromUtf8(e.what()));
        return;
    }
    QDialog::accept();
}

}  // namespace ostrel::actions
