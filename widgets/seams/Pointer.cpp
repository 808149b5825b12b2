/*
 * Remembers the pointer shape asked for and mirrors it in Qt's override cursor.
 */
#include "widgets/seams/Pointer.h"

#include <QApplication>
#include <QCursor>

namespace ostrel::widgets {

namespace {
Pointer::Shape& current() {
    static Pointer::Shape shape = Pointer::Shape::Default;
    return shape;
}
}  // namespace

void Pointer::set(Shape shape) {
    // Qt stacks override cursors; asking twice for the hourglass pushes only one.
    if (shape == current()) return;
    current() = shape;
    // Without a QApplication there is no cursor to set, so only the shape is remembered.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (shape == Shape::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

Pointer::Shape Pointer::shape() {
    return current();
}

}  // namespace ostrel::widgets
