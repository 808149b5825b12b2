#include "widgets/seams/QtDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ostrel::widgets {

namespace {
// Message texts may break lines with a lone carriage return; Qt's boxes break on line feeds.
QString shownText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// A box is at least as wide as its title, with room for the window manager's buttons: a short
// message would otherwise cut the title short.
void keepTitleInView(QDialog* box) {
    constexpr int kTitleBarButtons = 140;
    const int wanted = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    else
        box->setMinimumWidth(wanted);
}
}  // namespace

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                   int defaultButton) {
    // On the heap and watched: the window the box belongs to may go while the box waits, and
    // takes its children with it.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(title);
    box->setText(shownText(text));
    box->setIcon(buttons == Buttons::Ok ? QMessageBox::NoIcon : QMessageBox::Question);
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (buttons) {
        case Buttons::Ok:
            first = box->addButton(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            first = box->addButton(QMessageBox::Ok);
            second = box->addButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            first = box->addButton(QMessageBox::Yes);
            second = box->addButton(QMessageBox::No);
            break;
    }
    QPushButton* chosenDefault = (defaultButton == 2 && second) ? second : first;
    box->setDefaultButton(chosenDefault);
    box->setEscapeButton(second ? second : first);
    // Read out as shown: the box's text is its description too.
    box->setAccessibleName(title);
    box->setAccessibleDescription(shownText(text));
    keepTitleInView(box);
    box->exec();
    // A box that went with its window counts as escaped.
    const bool firstChosen = box && box->clickedButton() == first;
    delete box.data();
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return firstChosen ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return firstChosen ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    QPointer<QInputDialog> box = new QInputDialog(QApplication::activeWindow());
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    box->setAccessibleName(title);
    box->setAccessibleDescription(prompt);
    if (auto* line = box->findChild<QLineEdit*>()) line->setAccessibleName(prompt);
    keepTitleInView(box);
    const bool ok = box->exec() == QDialog::Accepted && box;
    const QString text = box ? box->textValue() : QString();
    delete box.data();
    return ok ? text : QString();
}

}  // namespace ostrel::widgets
