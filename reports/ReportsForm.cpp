#include "reports/ReportsForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/ReportEngine.h"
#include "store/records/DataControl.h"
#include "store/files/ProgramFolder.h"
#include "widgets/form/Banner.h"
#include "widgets/bound/DataControls.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/form/HelpMenuBar.h"

namespace ostrel::reports {

namespace {

constexpr int DesignedWidth = 600;
constexpr int DesignedHeight = 520;

struct Button {
    const char* name;
    const char* caption;
    int column;  // 0 left, 1 right
    int row;     // from the top, 0 to 8
};

// The buttons in their places: two columns of nine, Quit last on the right.
constexpr Button Buttons[] = {
    {"report1", "Items Listing", 0, 0},
    {"report6", "Item Listing by Location", 0, 1},
    {"report8", "Item Listing by Group", 0, 2},
    {"report7", "Item Listing by Department", 0, 3},
    {"report16", "Item Listing by Status", 0, 4},
    {"report17", "Item Listing by Serial No.", 0, 5},
    {"report12", "All Actions by Item", 0, 6},
    {"report13", "All Actions by Location", 0, 7},
    {"report14", "All Actions by Department", 0, 8},
    {"report15", "All Actions by Action Req'd", 1, 0},
    {"report2", "Actions Overdue", 1, 1},
    {"report4", "All Actions Overdue Within 1 Week", 1, 2},
    {"report3", "All Actions Overdue Within 1 Month", 1, 3},
    {"report5", "History Report In Item Order", 1, 4},
    {"report9", "Field Input Sheet Overdue", 1, 5},
    {"report10", "Field Input Sheet Overdue in 1 Week", 1, 6},
    {"report11", "Field Input Sheet Overdue in 1 Month", 1, 7},
    {"Command4", "&Quit", 1, 8},
};

}  // namespace

ReportsForm::ReportsForm(QWidget* parent)
    : Form(QStringLiteral("reportsform"), parent),
      data1_(widgets::DataControls::make(
          this, QStringLiteral("Data1"), store::DataControl::Mode::Table,
          QStringLiteral("itemtable"), widgets::DataControls::Navigator::Hidden)),
      engine_(new ReportEngine(this)),
      help_(new widgets::HelpInvoker(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Reports Main Screen"));

    engine_->setDataSource([data = data1_] { return data->databaseName(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    widgets::HelpMenuBar(this, outer, help_);
    outer->addWidget(widgets::Banner::make(this, QStringLiteral("Label1"),
                                           QStringLiteral("Ostrel Reports"),
                                           {widgets::Banner::Face::SerifItalic, 26, 64}));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    for (const Button& b : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        const QString name = QString::fromLatin1(b.name);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumHeight(34);
        grid->addWidget(button, b.row, b.column);
        if (name == QLatin1String("Command4")) {
            widgets::Handlers::onClick(button, this, [this] { quit(); });
        } else {
            const int number = name.mid(6).toInt();
            if (number == 1)
                widgets::Handlers::onClick(button, this, [this] { runFirstReport(); });
            else
                widgets::Handlers::onClick(button, this, [this, number] { runReport(number); });
        }
    }
    outer->addLayout(grid, 1);
    setFixedSize(QSize(DesignedWidth, DesignedHeight).expandedTo(minimumSizeHint()));
}

void ReportsForm::load() {
    data1_->setDatabaseName(store::ProgramFolder::databasePath());
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
}

namespace {
QString reportFile(int number) {
    return store::ProgramFolder::file(QStringLiteral("report%1.rpt").arg(number));
}
}  // namespace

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
    if (status == 0) return;
    try {
        const QString text = engine_->lastErrorText();
        widgets::Dialogs::inform(text);
    } catch (...) {
    }
}

void ReportsForm::quit() {
    widgets::FormRegistry::instance().showMainMenu();
}

}  // namespace ostrel::reports
