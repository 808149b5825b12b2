#include "widgets/seams/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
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
}  // namespace

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                   int defaultButton) {
    const Showing showing;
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
    const Showing showing;
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                         QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

}  // namespace ostrel::widgets
