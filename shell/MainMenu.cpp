#include "shell/MainMenu.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>

#include "shell/AboutBox.h"
#include "shell/register/DatabaseRepair.h"
#include "shell/startup/ProgramIcon.h"
#include "shell/register/RegisterBackupCommand.h"
#include "shell/SharedAccessKey.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/Handlers.h"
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
constexpr int kWidth = 2 * kMargin + 2 * kColumnWidth + kGap;
constexpr int kHeadingHeight = 64;
constexpr int kIconSize = 48;
constexpr int kRowHeight = 34;
constexpr int kRowGap = 8;
constexpr int kRows = 8;

int menuBarHeight(QMenuBar* bar) {
    return bar ? bar->sizeHint().height() : 0;
}

QFont serif(int points, bool bold, bool italic) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
}  // namespace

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
    help_ = new widgets::HelpInvoker(this);

    buildMenu();
    buildHeading();

    auto* ostrel = addButton("menuostrel", QStringLiteral("&Action Maintenance"),
                             QStringLiteral("ostform"), 0, -1);
    ostrel->setEnabled(FormRegistry::instance().has(QStringLiteral("Splash")) &&
                       FormRegistry::instance().has(QStringLiteral("ostform")));
    addButton("menuitem", QStringLiteral("&Item Information"), QStringLiteral("itemform"), 1, 0);
    addButton("menumethods", QStringLiteral("&Methods"), QStringLiteral("methodsform"), 1, 1);
    addButton("menugroup", QStringLiteral("&Group Entry"), QStringLiteral("groupform"), 2, 0);
    addButton("menuoperative", QStringLiteral("&Responsibility"), QStringLiteral("operativeform"),
              2, 1);
    addButton("menulocation", QStringLiteral("&Site/Location"), QStringLiteral("locationform"), 3,
              0);
    addButton("menuperiod", QStringLiteral("&Periods/Frequency"), QStringLiteral("periodform"), 3,
              1);
    addButton("menudepartment", QStringLiteral("&Department Entry"),
              QStringLiteral("departmentform"), 4, 0);
    addButton("menustatus", QStringLiteral("S&tatus Entry"), QStringLiteral("statusform"), 4, 1);
    addButton("menuactionCommand1", QStringLiteral("A&ction Type"), QStringLiteral("actionform"), 5,
              0);
    addButton("menuschedules", QStringLiteral("Sc&hedules"), QStringLiteral("schedulesform"), 5, 1);
    addButton("menureports", QStringLiteral("&Reports"), QStringLiteral("reportsform"), 6, -1);
    auto* exit = addButton("exitc", QStringLiteral("&Exit"), QString(), 7, -1);
    Handlers::onClick(exit, this, [this] { exitClicked(); });

    buildAccessKeys();
    resize(sizeHint());
}

QSize MainMenu::sizeHint() const {
    const int top = menuBarHeight(menuBar_) + kMargin + kHeadingHeight + kMargin;
    return {kWidth, top + kRows * (kRowHeight + kRowGap) - kRowGap + kMargin};
}

void MainMenu::buildMenu() {
    menuBar_ = new QMenuBar(this);
    auto* menu = menuBar_->addMenu(QStringLiteral("&Menu"));
    menu->setObjectName(QStringLiteral("menu"));
    auto* helpc = menu->addAction(QStringLiteral("&Help"));
    helpc->setObjectName(QStringLiteral("helpc"));
    connect(helpc, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    auto* aboutc = menu->addAction(AboutBox::title());
    aboutc->setObjectName(QStringLiteral("aboutc"));
    connect(aboutc, &QAction::triggered, this, [] { Handlers::run([] { AboutBox::show(); }); });
    auto* repairc = menu->addAction(QStringLiteral("&Repair Database"));
    repairc->setObjectName(QStringLiteral("repairc"));
    connect(repairc, &QAction::triggered, this, [] { Handlers::run(&DatabaseRepair::run); });
    auto* backupc = menu->addAction(QStringLiteral("&Backup Register…"));
    backupc->setObjectName(QStringLiteral("backupc"));
    connect(backupc, &QAction::triggered, this, [] { Handlers::run(&RegisterBackupCommand::run); });
    menuBar_->setGeometry(0, 0, kWidth, menuBarHeight(menuBar_));
}

void MainMenu::buildHeading() {
    const int top = menuBarHeight(menuBar_) + kMargin;
    auto* heading = new QLabel(QStringLiteral("Ostrel  Database"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(serif(26, true, true));
    heading->setAutoFillBackground(true);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    heading->setPalette(palette);
    heading->setGeometry(kMargin, top, kWidth - 2 * kMargin, kHeadingHeight);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ProgramIcon::pixmap(kIconSize));
    image->setGeometry(kWidth - kMargin - kIconSize - (kHeadingHeight - kIconSize) / 2,
                       top + (kHeadingHeight - kIconSize) / 2, kIconSize, kIconSize);
    image->raise();
}

QPushButton* MainMenu::addButton(const char* name, const QString& caption, const QString& form,
                                 int row, int column) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    const int top =
        menuBarHeight(menuBar_) + kMargin + kHeadingHeight + kMargin + row * (kRowHeight + kRowGap);
    const int left = column == 1 ? kMargin + kColumnWidth + kGap : kMargin;
    const int width = column < 0 ? 2 * kColumnWidth + kGap : kColumnWidth;
    button->setGeometry(left, top, width, kRowHeight);
    if (form.isEmpty()) return button;

    auto& registry = FormRegistry::instance();
    button->setEnabled(registry.has(form));  // a form not in this build: the button stays dead
    if (form == QLatin1String("ostform")) {
        Handlers::onClick(button, this, [] {
            widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
            FormRegistry::instance().show(QStringLiteral("Splash"));
        });
    } else {
        Handlers::onClick(button, this, [form] { FormRegistry::instance().show(form); });
    }
    return button;
}

void MainMenu::buildAccessKeys() {
    auto* r = new SharedAccessKey(Qt::Key_R, this);
    r->addButton(findChild<QPushButton*>(QStringLiteral("menuoperative")));
    r->addButton(findChild<QPushButton*>(QStringLiteral("menureports")));
    auto* m = new SharedAccessKey(Qt::Key_M, this);
    m->addButton(findChild<QPushButton*>(QStringLiteral("menumethods")));
    m->addMenu(menuBar_, findChild<QMenu*>(QStringLiteral("menu")));
}

void MainMenu::load() {
    auto& registry = FormRegistry::instance();
    for (const auto& name : formsClosedOnLoad()) registry.close(name);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The menu bar runs along the top edge; everything else keeps its place.
    menuBar_->setGeometry(0, 0, event->size().width(), menuBarHeight(menuBar_));
}

void MainMenu::exitClicked() {
    const auto answer =
        Dialogs::current().message(QStringLiteral("Are you sure you want to Quit?"),
                                   QStringLiteral("Quit?"), Dialogs::Buttons::OkCancel, 2);
    if (answer == Dialogs::Answer::Ok) FormRegistry::instance().quit();
}

}  // namespace ostrel::shell
