/*
 * Builds the main menu window and ties its controls to the forms, commands and the Exit question
 * they start. The constructor's order matters: the menu bar comes first, since the heading and
 * buttons are placed below its height, then the buttons from the kButtons table, and last the
 * shared access keys, which look up finished controls by object name. Button clicks go through
 * Handlers to FormRegistry, which shows forms by name, while load closes the same forms again.
 * Positions are fixed numbers, and a resize moves nothing but the menu bar.
 */
#include "shell/MainMenu.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>

#include "shell/AboutBox.h"
#include "shell/MainMenuObjectNames.h"
#include "shell/SharedAccessKey.h"
#include "shell/register/AuditTrailCheck.h"
#include "shell/register/DatabaseRepair.h"
#include "shell/register/RegisterBackupCommand.h"
#include "shell/startup/ProgramIcon.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::shell {

namespace {
using widgets::Dialogs;
using widgets::FormRegistry;
using widgets::Handlers;

// The window's design, in pixels: everything sits where it is put and stays there on resize.
constexpr int kMargin = 12;
constexpr int kColumnWidth = 230;
constexpr int kGap = 14;
// 24 for the margins, 460 for the columns and 14 for the gap: 498.
constexpr int kWidth = 2 * kMargin + 2 * kColumnWidth + kGap;
constexpr int kHeadingHeight = 64;
constexpr int kIconSize = 48;
constexpr int kRowHeight = 34;
constexpr int kRowGap = 8;
// One more than the highest row in kButtons. The window's height is worked out from it, so a
// button in a new row needs this raised too.
constexpr int kRows = 8;

using Names = MainMenuObjectNames;

// One entry of the button table. The form is a name in FormRegistry; where it is null, addButton
// connects no click and the constructor has to.
struct MenuButton {
    const char* name;
    const char* caption;
    const char* form;  // the form it opens; none for Exit
    int row;
    int column;  // 0 left, 1 right, -1 across both columns
};

// The buttons in their places, in the order the focus visits them.
constexpr MenuButton kButtons[] = {
    {Names::ActionMaintenanceButton, "&Action Maintenance", "ostform", 0, -1},
    {Names::ItemButton, "&Item Information", "itemform", 1, 0},
    {Names::MethodsButton, "&Methods", "methodsform", 1, 1},
    {Names::GroupButton, "&Group Entry", "groupform", 2, 0},
    {Names::ResponsibilityButton, "&Responsibility", "operativeform", 2, 1},
    {Names::LocationButton, "&Site/Location", "locationform", 3, 0},
    {Names::PeriodButton, "&Periods/Frequency", "periodform", 3, 1},
    {Names::DepartmentButton, "&Department Entry", "departmentform", 4, 0},
    {Names::StatusButton, "S&tatus Entry", "statusform", 4, 1},
    {Names::ActionTypeButton, "A&ction Type", "actionform", 5, 0},
    {Names::SchedulesButton, "Sc&hedules", "schedulesform", 5, 1},
    {Names::ReportsButton, "&Reports", "reportsform", 6, -1},
    {Names::ExitButton, "&Exit", nullptr, 7, -1},
};

// Takes the hint because the height is needed before the bar has been given its geometry. A null
// bar counts as 0, so sizeHint can be asked before buildMenu has run.
int menuBarHeight(QMenuBar* bar) {
    return bar ? bar->sizeHint().height() : 0;
}

QFont serif(int points, bool bold, bool italic) {
    QFont font;
    // Tried in turn; the Serif hint guides the choice when none of them is installed.
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
}  // namespace

// The same twelve forms that kButtons names. The two lists are kept by hand, so a form added to
// one belongs in the other, or load leaves it open.
QStringList MainMenu::formsClosedOnLoad() {
    return {QStringLiteral("itemform"),    QStringLiteral("groupform"),
            QStringLiteral("actionform"),  QStringLiteral("locationform"),
            QStringLiteral("methodsform"), QStringLiteral("operativeform"),
            QStringLiteral("periodform"),  QStringLiteral("ostform"),
            QStringLiteral("reportsform"), QStringLiteral("schedulesform"),
            QStringLiteral("statusform"),  QStringLiteral("departmentform")};
}

MainMenu::MainMenu() : Form(FormRegistry::mainMenuName()) {
    setWindowTitle(QStringLiteral("Ostrel      ( Maintenance / Calibration Database.)"));
    setWindowIcon(ProgramIcon::icon());
    // Has to exist before buildMenu, which connects the Help entry to it; connecting to a null
    // receiver would leave the entry without effect.
    help_ = new widgets::HelpInvoker(this);

    buildMenu();
    buildHeading();

    for (const MenuButton& b : kButtons)
        addButton(b.name, QString::fromLatin1(b.caption),
                  b.form ? QString::fromLatin1(b.form) : QString(), b.row, b.column);
    // This button shows Splash rather than ostform directly, so it needs both forms registered;
    // addButton has checked ostform alone.
    button(Names::ActionMaintenanceButton)
        ->setEnabled(FormRegistry::instance().has(QStringLiteral("Splash")) &&
                     FormRegistry::instance().has(QStringLiteral("ostform")));
    // Exit has no form in the table, so its click is still unconnected at this point.
    Handlers::onClick(button(Names::ExitButton), this, [this] { exitClicked(); });
    // Ctrl+Q, the desktop's Quit key, asks the Exit question, as the button does.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setObjectName(QStringLiteral("quitKey"));
    // Going through click() keeps a single path to the question, and the key does nothing while
    // the button is disabled.
    connect(quit, &QShortcut::activated, button(Names::ExitButton), &QAbstractButton::click);

    buildAccessKeys();
    resize(sizeHint());
}

// Eight rows of 42 less the last gap make 328. With 88 above them for the heading and its margins
// and 12 below, the height is 428 plus the menu bar's.
QSize MainMenu::sizeHint() const {
    const int top = menuBarHeight(menuBar_) + kMargin + kHeadingHeight + kMargin;
    return {kWidth, top + kRows * (kRowHeight + kRowGap) - kRowGap + kMargin};
}

void MainMenu::buildMenu() {
    menuBar_ = new QMenuBar(this);
    auto* menu = menuBar_->addMenu(QStringLiteral("&Menu"));
    // buildAccessKeys finds the menu again by this name.
    menu->setObjectName(QLatin1String(Names::Menu));
    auto* help = menu->addAction(QStringLiteral("&Help"));
    help->setObjectName(QLatin1String(Names::HelpEntry));
    connect(help, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    auto* about = menu->addAction(AboutBox::title());
    about->setObjectName(QLatin1String(Names::AboutEntry));
    connect(about, &QAction::triggered, this, [] { Handlers::run([] { AboutBox::show(); }); });
    auto* repair = menu->addAction(QStringLiteral("&Repair Database"));
    repair->setObjectName(QLatin1String(Names::RepairEntry));
    connect(repair, &QAction::triggered, this, [] { Handlers::run(&DatabaseRepair::run); });
    auto* audit = menu->addAction(QStringLiteral("&Verify Audit Trail"));
    audit->setObjectName(QLatin1String(Names::AuditEntry));
    connect(audit, &QAction::triggered, this, [] { Handlers::run(&AuditTrailCheck::run); });
    auto* backup = menu->addAction(QStringLiteral("&Backup Register…"));
    backup->setObjectName(QLatin1String(Names::BackupEntry));
    connect(backup, &QAction::triggered, this, [] { Handlers::run(&RegisterBackupCommand::run); });
    // No layout manages the bar, so it gets its place by hand here and its new width in
    // resizeEvent.
    menuBar_->setGeometry(0, 0, kWidth, menuBarHeight(menuBar_));
}

void MainMenu::buildHeading() {
    const int top = menuBarHeight(menuBar_) + kMargin;
    auto* heading = new QLabel(QStringLiteral("Ostrel  Database"), this);
    heading->setObjectName(QLatin1String(Names::Heading));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(serif(26, true, true));
    // A label doesn't paint its palette's Window colour unless told to fill; without this the
    // yellow text would stand on the form's own background.
    heading->setAutoFillBackground(true);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    heading->setPalette(palette);
    heading->setGeometry(kMargin, top, kWidth - 2 * kMargin, kHeadingHeight);

    auto* image = new QLabel(this);
    image->setObjectName(QLatin1String(Names::Icon));
    image->setPixmap(ProgramIcon::icon().pixmap(QSize(kIconSize, kIconSize), 1.0));  // its own
    // Half of 64 less 48 is 8: the icon sits 8 below the heading's top and 8 in from its right
    // edge, at x 430.
    image->setGeometry(kWidth - kMargin - kIconSize - (kHeadingHeight - kIconSize) / 2,
                       top + (kHeadingHeight - kIconSize) / 2, kIconSize, kIconSize);
    image->raise();
}

// Places a button by its row and column and, if it has a form, connects its click. Relies on
// buildMenu having run, since the top is measured from the menu bar's height.
QPushButton* MainMenu::addButton(const char* name, const QString& caption, const QString& form,
                                 int row, int column) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    const int top =
        menuBarHeight(menuBar_) + kMargin + kHeadingHeight + kMargin + row * (kRowHeight + kRowGap);
    // The right column starts at 12 + 230 + 14 = 256. A button across both columns starts at 12
    // and is 474 wide.
    const int left = column == 1 ? kMargin + kColumnWidth + kGap : kMargin;
    const int width = column < 0 ? 2 * kColumnWidth + kGap : kColumnWidth;
    button->setGeometry(left, top, width, kRowHeight);
    if (form.isEmpty()) return button;

    auto& registry = FormRegistry::instance();
    button->setEnabled(registry.has(form));  // a form not in this build: the button stays dead
    // Action Maintenance is the exception: its click sets the hourglass and then shows Splash in
    // place of the form named in the table.
    if (form == QLatin1String("ostform")) {
        Handlers::onClick(button, this, [] {
            widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
            FormRegistry::instance().show(QStringLiteral("Splash"));
        });
    } else {
        // The name is captured by value, as the parameter is a reference that may be gone by the
        // time of a click.
        Handlers::onClick(button, this, [form] { FormRegistry::instance().show(form); });
    }
    return button;
}

void MainMenu::buildAccessKeys() {
    // Responsibility and Reports both claim Alt+R, Methods and the menu both Alt+M. Qt treats such
    // a key as ambiguous and clicks neither button, so SharedAccessKey moves the focus from one
    // owner to the next, in the order they are added here.
    auto* r = new SharedAccessKey(Qt::Key_R, this);
    r->addButton(button(Names::ResponsibilityButton));
    r->addButton(button(Names::ReportsButton));
    auto* m = new SharedAccessKey(Qt::Key_M, this);
    m->addButton(button(Names::MethodsButton));
    m->addMenu(menuBar_, findChild<QMenu*>(QLatin1String(Names::Menu)));
}

// Gives null for an unknown name, and the callers use the result unchecked: ask only after the
// kButtons loop has made the buttons.
QPushButton* MainMenu::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

void MainMenu::load() {
    auto& registry = FormRegistry::instance();
    for (const auto& name : formsClosedOnLoad()) registry.close(name);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    // The constructor resizes only after buildMenu, so the bar used below exists by then.
    Form::resizeEvent(event);
    // The menu bar runs along the top edge; everything else keeps its place.
    menuBar_->setGeometry(0, 0, event->size().width(), menuBarHeight(menuBar_));
}

void MainMenu::exitClicked() {
    const auto answer =
        Dialogs::current().message(QStringLiteral("Are you sure you want to Quit?"),
                                   QStringLiteral("Quit?"), Dialogs::Buttons::OkCancel, 2);
    // Any answer but Ok leaves the program running.
    if (answer == Dialogs::Answer::Ok) FormRegistry::instance().quit();
}

}  // namespace ostrel::shell
