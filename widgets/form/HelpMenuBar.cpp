/*
 * Puts a menu bar with one action, and no submenu, into a form's layout.
 */
#include "widgets/form/HelpMenuBar.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>

#include "widgets/seams/HelpInvoker.h"

namespace ostrel::widgets {

HelpMenuBar::HelpMenuBar(QWidget* form, QLayout* layout, HelpInvoker* help)
    : bar_(new QMenuBar(form)), help_(bar_->addAction(QStringLiteral("&Help"))) {
    help_->setObjectName(QStringLiteral("helpc"));
    layout->setMenuBar(bar_);
    // With a null help the entry still appears, but is connected to nothing here.
    if (help) QObject::connect(help_, &QAction::triggered, help, &HelpInvoker::showContents);
}

}  // namespace ostrel::widgets
