/*
 * Builds the window and turns its filter fields into a ReportScope for three consumers: the list
 * model, the report engine and the CSV export. load() has to run first, as it sets the register
 * path that all three read. Each action calls scope() anew, so Preview and Export follow the
 * fields as they stand at that moment, even if Show was not pressed since they changed. A date
 * that does not parse stops the action there.
 */
#include "reports/AuditTrailWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reports/AuditTrailExport.h"
#include "reports/AuditTrailModel.h"
#include "reports/AuditTrailObjectNames.h"
#include "reports/ReportEngine.h"
#include "reports/outcome/ReportFailure.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "store/files/ProgramFolder.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::reports {

namespace {

using Names = AuditTrailObjectNames;

QLineEdit* dateField(QWidget* parent, const char* name, const QDate& day) {
    auto* field = new QLineEdit(store::ShortDate::format(day), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton* button(QDialogButtonBox* box, const QString& caption, const char* name,
                    QDialogButtonBox::ButtonRole role = QDialogButtonBox::ActionRole) {
    QPushButton* b = box->addButton(caption, role);
    b->setObjectName(QLatin1String(name));
    // Keeps a dialog from picking the button for Enter typed in a field.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

QString AuditTrailWindow::formName() {
    return QLatin1String(Names::Form);
}

AuditTrailWindow::AuditTrailWindow(QWidget* parent)
    : Form(formName(), parent), model_(new AuditTrailModel(this)), engine_(new ReportEngine(this)) {
    setWindowTitle(QStringLiteral("Audit Trail"));
    // The path is still empty here, so the engine gets a function that reads it when asked, not
    // its present value.
    engine_->setDataSource([this] { return registerPath_; });
    const QDate today = store::Clock::today();
    from_ = dateField(this, Names::From, today.addDays(-30));
    to_ = dateField(this, Names::To, today);
    table_ = new QComboBox(this);
    table_->setObjectName(QLatin1String(Names::Table));
    // scope() takes the item's data, not its text; this first item carries an empty name in place
    // of a table's.
    table_->addItem(QStringLiteral("(all tables)"), QString());
    for (const store::TableDef& t : store::Schema::tables())
        if (store::AuditTables::isAudited(t.name)) table_->addItem(t.name, t.name);
    user_ = new QLineEdit(this);
    user_->setObjectName(QLatin1String(Names::User));
    user_->setPlaceholderText(QStringLiteral("everybody"));

    auto* filters = new QFormLayout;
    const auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        filters->addRow(label, field);
    };
    // Two fields share this row, so each label gets its buddy by hand; the buddy takes the focus
    // on the label's Alt key.
    auto* days = new QHBoxLayout;
    days->addWidget(from_);
    auto* toLabel = new QLabel(QStringLiteral("&to:"), this);
    toLabel->setBuddy(to_);
    days->addWidget(toLabel);
    days->addWidget(to_);
    days->addStretch(1);
    auto* daysLabel = new QLabel(QStringLiteral("Changes &from (UTC):"), this);
    daysLabel->setBuddy(from_);
    filters->addRow(daysLabel, days);
    add(QStringLiteral("T&able:"), table_);
    add(QStringLiteral("&User:"), user_);

    entries_ = new QTableView(this);
    entries_->setObjectName(QLatin1String(Names::Entries));
    entries_->setModel(model_);
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entries_->setWordWrap(false);
    entries_->verticalHeader()->hide();
    entries_->horizontalHeader()->setStretchLastSection(true);
    // Set after the model, because the header has no columns to size before it. The eighth column
    // gets no width here, as the last section stretches over what is left.
    for (const auto& [column, width] :
         {std::pair{0, 150}, {1, 140}, {2, 150}, {3, 110}, {4, 50}, {5, 70}, {6, 380}})
        entries_->setColumnWidth(column, width);
    count_ = new QLabel(this);
    // Pages fetched while scrolling do not pass through showEntries(), so the count follows the
    // model's signal. A reset sends no rowsInserted, which is why showEntries() also calls
    // showCount() itself.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { showCount(); });
    count_->setObjectName(QLatin1String(Names::Count));
    auto* entriesLabel = new QLabel(QStringLiteral("&Entries:"), this);
    entriesLabel->setBuddy(entries_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* show = button(buttons, QStringLiteral("&Show"), Names::ShowButton);
    QPushButton* previewButton = button(buttons, QStringLiteral("&Preview"), Names::PreviewButton);
    QPushButton* exportButton =
        button(buttons, QStringLiteral("Export &CSV..."), Names::ExportButton);
    QPushButton* close =
        button(buttons, QStringLiteral("C&lose"), Names::CloseButton, QDialogButtonBox::RejectRole);
    widgets::Handlers::onClick(show, this, [this] { showEntries(); });
    widgets::Handlers::onClick(previewButton, this, [this] { preview(); });
    widgets::Handlers::onClick(exportButton, this, [this] { exportCsv(); });
    widgets::Handlers::onClick(close, this,
                               [] { widgets::FormRegistry::instance().close(formName()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(entriesLabel);
    listHead->addStretch(1);
    listHead->addWidget(count_);
    layout->addLayout(listHead);
    layout->addWidget(entries_, 1);
    layout->addWidget(buttons);
    resize(1180, 640);
}

void AuditTrailWindow::load() {
    registerPath_ = store::ProgramFolder::databasePath();
    showEntries();
}

std::optional<ReportScope> AuditTrailWindow::scope() {
    ReportScope s;
    // Pairs each field with the member it fills. The from field is checked first, so of two wrong
    // dates only that one is reported, and the focus goes to it.
    for (const auto& [field, day] : {std::pair{from_, &s.from}, {to_, &s.to}}) {
        *day = store::ShortDate::parse(field->text().trimmed());
        if (!day->isValid()) {
            widgets::Dialogs::inform(QStringLiteral("%1 is not a date.").arg(field->text()));
            field->setFocus();
            return std::nullopt;
        }
    }
    s.table = table_->currentData().toString();
    s.who = user_->text().trimmed();
    return s;
}

void AuditTrailWindow::showEntries() {
    const auto s = scope();
    if (!s) return;
    try {
        model_->show(registerPath_, *s);
    } catch (const ReportFailure& failure) {
        // show() has emptied the list by now, so the old count must not stay beside it.
        count_->clear();
        widgets::Dialogs::inform(failure.text());
        return;
    }
    showCount();
}

// With 1200 entries this reads "the first 500 entries" after the first page and "1200 entries"
// after the third, since readPage() settles complete() before the rows are announced.
void AuditTrailWindow::showCount() {
    count_->setText(
        model_->complete()
            ? QStringLiteral("%1 entries").arg(model_->rowCount())
            : QStringLiteral("the first %1 entries (more as you scroll)").arg(model_->rowCount()));
}

void AuditTrailWindow::preview() {
    const auto s = scope();
    if (!s) return;
    engine_->setReportFile(
        store::ProgramFolder::file(QStringLiteral("report%1.rpt").arg(ReportNumber)));
    engine_->setScope(*s);
    if (engine_->run() != 0) widgets::Dialogs::inform(engine_->lastErrorText());
}

void AuditTrailWindow::exportCsv() {
    // The scope comes before the file dialog, so a wrong date is told before a name is chosen. The
    // export reads the entries itself and is not limited to the pages the list has fetched.
    const auto s = scope();
    if (!s) return;
    const QString path = widgets::FileDialogs::saveFileName(
        QStringLiteral("Export CSV"), QStringLiteral("Audit Trail.csv"),
        QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    // Both texts of the message below go into one arg() call, so a %2 within the path is not taken
    // for the second place.
    const QString failure = AuditTrailExport::save(path, registerPath_, *s);
    if (!failure.isEmpty())
        widgets::Dialogs::inform(
            QStringLiteral("The audit trail could not be saved as %1: %2").arg(path, failure));
}

}  // namespace ostrel::reports
