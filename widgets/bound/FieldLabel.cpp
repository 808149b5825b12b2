#include "widgets/bound/FieldLabel.h"

#include <QFont>
#include <QLabel>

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
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    return label;
}

}  // namespace ostrel::widgets
