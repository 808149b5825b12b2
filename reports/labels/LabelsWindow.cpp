/*
 * Shows the labels of the current choice and prints or saves them. Each change of a control leads
 * to reload, which reads the register afresh, rebuilds pages_ and asks the preview to repaint,
 * which calls back into paintPreview. Printing and saving use the same pages_, so they put out
 * what was last loaded. load has to come first, as it sets the register's path and lets reload
 * work. While pages_ is null, before load or after a failed read, painting, printing and saving do
 * nothing.
 */
#include "reports/labels/LabelsWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "reports/labels/LabelsObjectNames.h"
#include "reports/outcome/ReportFailure.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::reports {

namespace {

using Names = LabelsObjectNames;

// The name is stored as the box entry's data and handed to ItemLabels, the caption is only shown.
// A name that ItemLabels::isChoiceField does not know would order by item, or pick every item.
struct Field {
    const char* name;
    const char* caption;
};
// The orders of the item listings, and the fields a run may pick its items by.
constexpr Field Fields[] = {{"item", "Item"},     {"location", "Location"},
                            {"group", "Group"},   {"department", "Department"},
                            {"status", "Status"}, {"serialno", "Serial No."}};

// The first entry is the one a new box starts on: Item for the order, "All items" for the pick.
// The empty data of "All items" is what makes ItemLabels::read leave out its condition.
QComboBox* fieldBox(QWidget* parent, const char* name, bool withAll) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    if (withAll) box->addItem(QStringLiteral("All items"), QString());
    for (const Field& f : Fields)
        if (!withAll || QLatin1String(f.name) != QLatin1String("item"))
            box->addItem(QString::fromLatin1(f.caption), QString::fromLatin1(f.name));
    if (withAll) box->addItem(QStringLiteral("Item"), QStringLiteral("item"));
    return box;
}

}  // namespace

// The constructor registers the form under this name and the Close button closes it by the same
// one, so both take it from here.
QString LabelsWindow::formName(LabelPages::Kind kind) {
    return kind == LabelPages::Kind::ItemLabels ? QLatin1String(Names::ItemLabelsForm)
                                                : QLatin1String(Names::CalibrationDueForm);
}

LabelsWindow::LabelsWindow(LabelPages::Kind kind, QWidget* parent)
    : Form(formName(kind), parent),
      kind_(kind),
      previewPrinter_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    setWindowTitle(LabelPages::title(kind));

    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QLatin1String(Names::Sheet));
    for (const LabelSheet& s : LabelSheet::all()) sheet_->addItem(s.name, s.key);
    order_ = fieldBox(this, Names::Order, false);
    choiceField_ = fieldBox(this, Names::ChoiceField, true);
    choiceValue_ = new QLineEdit(this);
    choiceValue_->setObjectName(QLatin1String(Names::ChoiceValue));
    // Matches the pick box, which starts on "All items" and needs no value.
    choiceValue_->setEnabled(false);
    count_ = new QLabel(this);
    count_->setObjectName(QLatin1String(Names::Count));

    auto* choice = new QFormLayout;
    const auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        choice->addRow(label, field);
    };
    add(QStringLiteral("&Sheet:"), sheet_);
    add(QStringLiteral("&Order:"), order_);
    // Two controls share this row, so it is built by hand; the label's shortcut goes to the first
    // of them.
    auto* pick = new QHBoxLayout;
    pick->addWidget(choiceField_);
    pick->addWidget(choiceValue_, 1);
    auto* pickLabel = new QLabel(QStringLiteral("&Items:"), this);
    pickLabel->setBuddy(choiceField_);
    choice->addRow(pickLabel, pick);
    choice->addRow(QString(), count_);

    // The preview works on this printer by pointer, so reload can change the paper on
    // previewPrinter_ and then only ask for a repaint.
    preview_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
    preview_->setObjectName(QLatin1String(Names::Preview));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &LabelsWindow::paintPreview);

    auto* buttons = new QDialogButtonBox(this);
    auto* printButton =
        buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QLatin1String(Names::PrintButton));
    auto* pdfButton =
        buttons->addButton(QStringLiteral("Save as P&DF..."), QDialogButtonBox::ActionRole);
    pdfButton->setObjectName(QLatin1String(Names::PdfButton));
    auto* closeButton = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QLatin1String(Names::CloseButton));
    widgets::Handlers::onClick(printButton, this, [this] { print(); });
    widgets::Handlers::onClick(pdfButton, this, [this] { saveAsPdf(); });
    // Captures the kind by value, since the click comes long after the constructor's argument is
    // gone.
    widgets::Handlers::onClick(closeButton, this,
                               [kind] { widgets::FormRegistry::instance().close(formName(kind)); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);

    // Connected after the boxes are filled, so that adding their first entries does not set off a
    // reload.
    const auto changed = [this] { reload(); };
    connect(sheet_, &QComboBox::currentIndexChanged, this, changed);
    connect(order_, &QComboBox::currentIndexChanged, this, changed);
    connect(choiceField_, &QComboBox::currentIndexChanged, this, [this] {
        // Going back to "All items" disables the value but keeps its text, which is then ignored.
        choiceValue_->setEnabled(!choiceField_->currentData().toString().isEmpty());
        reload();
    });
    // Fires on Enter or when the field loses focus, so the register is not read again at each
    // keystroke.
    connect(choiceValue_, &QLineEdit::editingFinished, this, changed);
    resize(900, 760);
}

void LabelsWindow::load() {
    registerPath_ = store::ProgramFolder::databasePath();
    // Must be set before the call below, which returns at once without it.
    loaded_ = true;
    reload();
}

// Narrows the window to the one item in that row. False means another table, no such row or a
// failed read, and the controls are then as they were. It opens the register by the path that load
// sets.
bool LabelsWindow::showRow(const QString& table, qint64 rowid) {
    if (table != QLatin1String("itemtable")) return false;
    QString item;
    try {
        store::Connection db =
            store::RegisterOpener::open(registerPath_, store::Connection::Access::ReadOnly);
        auto s = db.prepare(QStringLiteral("select \"item\" from \"itemtable\" where \"id\" = ?"));
        s->bind(1, rowid);
        if (!s->step()) return false;
        item = s->value(0).toString();
    } catch (const store::EngineError& e) {
        widgets::Dialogs::inform(QStringLiteral("The labels could not be read: %1").arg(e.text()));
        return false;
    }
    {
        // Unblocked, the change of index would reload at once with the old value still in the
        // field.
        const QSignalBlocker quiet(choiceField_);
        choiceField_->setCurrentIndex(choiceField_->findData(QStringLiteral("item")));
    }
    // The blocked signal would have enabled this field, so it is done by hand.
    choiceValue_->setEnabled(true);
    choiceValue_->setText(item);
    // setText does not emit editingFinished, so the reload has to be called here.
    reload();
    return true;
}

// Defined where QPrinter is a complete type, which its unique_ptr needs to delete it.
LabelsWindow::~LabelsWindow() = default;

void LabelsWindow::reload() {
    if (!loaded_) return;
    ItemLabels::Choice choice;
    choice.order = order_->currentData().toString();
    choice.field = choiceField_->currentData().toString();
    choice.value = choiceValue_->text().trimmed();
    // Refers to an entry of the fixed list; LabelPages takes its own copy.
    const LabelSheet& sheet = LabelSheet::byKey(sheet_->currentData().toString());
    try {
        // Opened read-only for this one read and closed at the end of the block, so the window
        // holds no connection between reloads.
        store::Connection db =
            store::RegisterOpener::open(registerPath_, store::Connection::Access::ReadOnly);
        pages_ = std::make_unique<LabelPages>(ItemLabels::read(db, choice), sheet, kind_);
    } catch (const store::EngineError& e) {
        // Drops the earlier labels, which would otherwise stay on show under a choice they do not
        // belong to.
        pages_.reset();
        widgets::Dialogs::inform(QStringLiteral("The labels could not be read: %1").arg(e.text()));
    }
    // Reads "22 labels on 2 pages", or "0 labels on 1 page" when nothing matches; it is empty
    // after a failed read.
    count_->setText(pages_ ? QStringLiteral("%1 %2 on %3 %4")
                                 .arg(pages_->labelCount())
                                 .arg(pages_->labelCount() == 1 ? QStringLiteral("label")
                                                                : QStringLiteral("labels"))
                                 .arg(pages_->pageCount())
                                 .arg(pages_->pageCount() == 1 ? QStringLiteral("page")
                                                               : QStringLiteral("pages"))
                           : QString());
    // The paper must be set before updatePreview, which has paintPreview draw on this printer.
    previewPrinter_->setPageLayout(
        QPageLayout(sheet.pageSize(), QPageLayout::Portrait, QMarginsF()));
    // Puts the origin at the paper's corner instead of the printable area's, as the label
    // positions expect.
    previewPrinter_->setFullPage(true);
    preview_->updatePreview();
}

void LabelsWindow::paintPreview(QPrinter* printer) {
    if (!pages_) return;
    // Caught here because an exception must not travel back through Qt's signal code.
    try {
        pages_->paint(*printer);
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

void LabelsWindow::print() {
    if (!pages_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Takes the paper from the loaded pages, the sheet their labels are laid out for, and sets it
    // before the dialog opens.
    printer.setPageLayout(
        QPageLayout(pages_->sheet().pageSize(), QPageLayout::Portrait, QMarginsF()));
    printer.setDocName(LabelPages::title(kind_));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        pages_->paint(printer);
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

void LabelsWindow::saveAsPdf() {
    if (!pages_) return;
    const QString path = widgets::FileDialogs::saveFileName(
        QStringLiteral("Save Labels as PDF"), LabelPages::title(kind_) + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf)"));
    // An empty path means that the user cancelled.
    if (path.isEmpty()) return;
    try {
        pages_->savePdf(path);
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

}  // namespace ostrel::reports
