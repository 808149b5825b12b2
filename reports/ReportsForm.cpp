#include "reports/ReportsForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/AuditTrailWindow.h"
#include "reports/ReportEngine.h"
#include "reports/ReportsFormObjectNames.h"
#include "reports/labels/LabelsWindow.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/rows/CalibrationRows.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "store/files/ProgramFolder.h"
#include "store/records/DataControl.h"
#include "widgets/bound/DataControls.h"
#include "widgets/form/Banner.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/HelpMenuBar.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"

namespace ostrel::reports {

namespace {

constexpr int DesignedWidth = 600;
constexpr int DesignedHeight = 520;

using Names = ReportsFormObjectNames;

struct Button {
    int report;  // its number; 0 for Quit
    const char* caption;
    int column;  // 0 left, 1 right
    int row;     // from the top, 0 to 8
};

// The buttons in their places: two columns of nine, Quit last on the right.
constexpr Button Buttons[] = {
    {1, "Items Listing", 0, 0},
    {6, "Item Listing by Location", 0, 1},
    {8, "Item Listing by Group", 0, 2},
    {7, "Item Listing by Department", 0, 3},
    {16, "Item Listing by Status", 0, 4},
    {17, "Item Listing by Serial No.", 0, 5},
    {12, "All Actions by Item", 0, 6},
    {13, "All Actions by Location", 0, 7},
    {14, "All Actions by Department", 0, 8},
    {15, "All Actions by Action Req'd", 1, 0},
    {2, "Actions Overdue", 1, 1},
    {4, "All Actions Overdue Within 1 Week", 1, 2},
    {3, "All Actions Overdue Within 1 Month", 1, 3},
    {5, "History Report In Item Order", 1, 4},
    {9, "Field Input Sheet Overdue", 1, 5},
    {10, "Field Input Sheet Overdue in 1 Week", 1, 6},
    {11, "Field Input Sheet Overdue in 1 Month", 1, 7},
    {0, "&Quit", 1, 8},
    // The calibration reports, in a row of their own under the others and the labels.
    {18, "Calibration Certificate", 0, 10},
    {19, "Failed Calibrations", 1, 10},
    // The audit trail's window, whose report lists the changes of a window of days.
    {20, "Audit Trail", 0, 11},
};

const char* buttonName(const Button& button) {
    return button.report == 0 ? Names::QuitButton : Names::ReportButtons[button.report - 1];
}

}  // namespace

ReportsForm::ReportsForm(QWidget* parent)
    : Form(QStringLiteral("reportsform"), parent),
      itemRecords_(widgets::DataControls::make(
          this, QLatin1String(Names::ItemRecords), store::DataControl::Mode::Table,
          QStringLiteral("itemtable"), widgets::DataControls::Navigator::Hidden)),
      engine_(new ReportEngine(this)),
      help_(new widgets::HelpInvoker(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Reports Main Screen"));

    engine_->setDataSource([data = itemRecords_] { return data->databaseName(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    widgets::HelpMenuBar(this, outer, help_);
    outer->addWidget(widgets::Banner::make(this, QLatin1String(Names::Banner),
                                           QStringLiteral("Ostrel Reports"),
                                           {widgets::Banner::Face::SerifItalic, 26, 64}));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    for (const Button& b : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QLatin1String(buttonName(b)));
        button->setAutoDefault(false);
        button->setMinimumHeight(34);
        grid->addWidget(button, b.row, b.column);
        if (b.report == 0)
            widgets::Handlers::onClick(button, this, [this] { quit(); });
        else if (b.report == 1)
            widgets::Handlers::onClick(button, this, [this] { runFirstReport(); });
        else if (b.report == AuditTrailReport)
            widgets::Handlers::onClick(button, this, [] {
                widgets::FormRegistry::instance().show(AuditTrailWindow::formName());
            });
        else if (b.report == CertificateReport || b.report == FailedCalibrationsReport)
            widgets::Handlers::onClick(button, this,
                                       [this, number = b.report] { runCalibrationReport(number); });
        else
            widgets::Handlers::onClick(button, this,
                                       [this, number = b.report] { runReport(number); });
    }
    addLabelButtons(grid, 9);
    // Beside the reports: the open impact reviews and "where was this standard used?", when the
    // program has the traceability window.
    if (widgets::FormRegistry::instance().has(QStringLiteral("traceability"))) {
        auto* trace = new QPushButton(QStringLiteral("Impact Reviews and Where Used..."), this);
        trace->setObjectName(QLatin1String(Names::TraceabilityButton));
        trace->setAutoDefault(false);
        trace->setMinimumHeight(34);
        grid->addWidget(trace, 11, 1);  // beside the Audit Trail, under the calibration reports
        widgets::Handlers::onClick(trace, this, [] {
            widgets::FormRegistry::instance().show(QStringLiteral("traceability"));
        });
    }
    outer->addLayout(grid, 1);
    setFixedSize(QSize(DesignedWidth, DesignedHeight).expandedTo(minimumSizeHint()));
}

void ReportsForm::load() {
    itemRecords_->setDatabaseName(store::ProgramFolder::databasePath());
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
}

namespace {
// Number 7 gives report7.rpt in the program folder.
QString reportFile(int number) {
    return store::ProgramFolder::file(QStringLiteral("report%1.rpt").arg(number));
}
}  // namespace

// Exceptions from the engine are not caught here but pass on to the caller, unlike in
// runFirstReport().
void ReportsForm::runReport(int number) {
    engine_->setReportFile(reportFile(number));
    const quint16 status = engine_->run();
    if (status != 0) widgets::Dialogs::inform(engine_->lastErrorText());
}

// The first report runs the same steps, but a step that fails is passed over and the next one
// runs: a run that gives back no status counts as 0, and an error text that can't be read shows
// nothing. A status other than 0 shows the engine's text as on the other buttons.
void ReportsForm::runFirstReport() {
    try {
        engine_->setReportFile(reportFile(1));
    } catch (...) {
    }
    quint16 status = 0;
    try {
        status = engine_->run();
    } catch (...) {
    }
    // Also the way out after a run() that threw, since status then still holds 0.
    if (status == 0) return;
    // The dialog is inside the try as well, so a failure to show the text is dropped just like a
    // failure to read it.
    try {
        const QString text = engine_->lastErrorText();
        widgets::Dialogs::inform(text);
    } catch (...) {
    }
}

// The calibration reports ask what they are for first: a certificate its number (as the
// History page shows it), the list of failed calibrations its dates (the last year unless
// changed). Cancel runs nothing.
void ReportsForm::runCalibrationReport(int number) {
    widgets::Dialogs& dialogs = widgets::Dialogs::current();
    const QString title = widgets::Dialogs::applicationTitle();
    ReportScope scope;
    if (number == CertificateReport) {
        const QString certificate =
            dialogs.input(QStringLiteral("Certificate number:"), title, QString()).trimmed();
        if (certificate.isEmpty()) return;
        std::optional<qint64> row;
        try {
            row = CalibrationRows::historyRowOf(itemRecords_->databaseName(), certificate);
        } catch (const ReportFailure& failure) {
            widgets::Dialogs::inform(failure.text());
            return;
        }
        if (!row) {
            widgets::Dialogs::inform(
                QStringLiteral("No calibration has the certificate number %1.").arg(certificate));
            return;
        }
        scope.historyRow = row;
    } else {
        const QDate today = store::Clock::today();
        const auto ask = [&](const QString& prompt, const QDate& suggested, QDate& into) {
            const QString typed =
                dialogs.input(prompt, title, store::ShortDate::format(suggested)).trimmed();
            if (typed.isEmpty()) return false;
            into = store::ShortDate::parse(typed);
            if (!into.isValid())
                widgets::Dialogs::inform(QStringLiteral("%1 is not a date.").arg(typed));
            return into.isValid();
        };
        if (!ask(QStringLiteral("Calibrations from:"), today.addYears(-1), scope.from)) return;
        if (!ask(QStringLiteral("Calibrations to:"), today, scope.to)) return;
    }
    engine_->setScope(scope);
    runReport(number);
}

void ReportsForm::addLabelButtons(QGridLayout* grid, int row) {
    const struct {
        const char* name;
        LabelPages::Kind kind;
        int column;
    } labels[] = {{Names::ItemLabelsButton, LabelPages::Kind::ItemLabels, 0},
                  {Names::CalibrationLabelsButton, LabelPages::Kind::CalibrationDue, 1}};
    for (const auto& l : labels) {
        auto* button = new QPushButton(LabelPages::title(l.kind), this);
        button->setObjectName(QLatin1String(l.name));
        button->setAutoDefault(false);
        button->setMinimumHeight(34);
        grid->addWidget(button, row, l.column);
        widgets::Handlers::onClick(button, this, [kind = l.kind] {
            widgets::FormRegistry::instance().show(LabelsWindow::formName(kind));
        });
    }
}

void ReportsForm::quit() {
    widgets::FormRegistry::instance().showMainMenu();
}

}  // namespace ostrel::reports
