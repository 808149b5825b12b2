/*
 * Builds caption labels and widens them in place when their text does not fit.
 */
#include "widgets/bound/FieldLabel.h"

#include <QFont>
#include <QLabel>
#include <algorithm>

#include "widgets/form/ReadableColours.h"

namespace ostrel::widgets {

QLabel* FieldLabel::make(QWidget* parent, const QString& name, const QString& text, Weight weight,
                         Border border) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (border == Border::Line) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    if (weight == Weight::Bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    QPalette p = label->palette();
    // The blue is chosen against the label's own window colour, read from its palette at this
    // moment.
    p.setColor(QPalette::WindowText, ReadableColours::textOn(p.color(QPalette::Window), Qt::blue));
    label->setPalette(p);
    return label;
}

void FieldLabel::growToText(QLabel* label) {
    const int wanted = label->sizeHint().width();
    if (wanted <= label->width()) return;
    QRect place = label->geometry();
    // QRect::right() is left + width - 1, hence the + 1. At left 100, width 80 and wanted 100,
    // left becomes 80 and right stays 179. Left stops at 0, so a very long text may still be cut.
    place.setLeft(std::max(0, place.right() + 1 - wanted));
    label->setGeometry(place);
}

}  // namespace ostrel::widgets
