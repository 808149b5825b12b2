// What a plain Qt Widgets program does to put a menu window on the screen: a window of the main
// menu's size with a menu bar, a heading in a large serif type and thirteen buttons, shown at
// once. No register, no forms: start_bench starts it beside the program to tell what the
// program's own start costs. It runs until it is stopped.

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include "bench/BenchHelp.h"

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv, "plain_window   (start_bench starts it)")) return 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("A plain window"));
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Menu"))->addAction(QStringLiteral("&Help"));
    const int top = bar->sizeHint().height();
    bar->setGeometry(0, 0, 498, top);
    auto* heading = new QLabel(QStringLiteral("A plain window"), &window);
    QFont serif;
    serif.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                       QStringLiteral("DejaVu Serif")});
    serif.setStyleHint(QFont::Serif);
    serif.setPointSize(26);
    serif.setBold(true);
    serif.setItalic(true);
    heading->setFont(serif);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(12, top + 12, 474, 64);
    for (int i = 0; i < 13; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), &window);
        button->setGeometry(12 + (i % 2) * 244, top + 88 + (i / 2) * 42, 230, 34);
    }
    window.resize(498, top + 88 + 7 * 42 + 34 + 12);
    window.show();
    return app.exec();
}
