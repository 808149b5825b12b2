/*
 * Builds a title label whose colours come from its own palette and whose font follows the given
 * look; a non-null parent owns it.
 */
#include "widgets/form/Banner.h"

#include <QFont>
#include <QLabel>

namespace ostrel::widgets {

QLabel* Banner::make(QWidget* parent, const QString& name, const QString& title, const Look& look) {
    auto* label = new QLabel(title, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::yellow);
    label->setPalette(p);
    QFont f = label->font();
    if (look.face == Face::SerifItalic) {
        // This replaces the whole font, so size and bold are set afterwards.
        f = QFont(QStringLiteral("Times New Roman"));
        f.setStyleHint(QFont::Serif);
        f.setItalic(true);
    }
    f.setPointSize(look.pointSize);
    f.setBold(true);
    label->setFont(f);
    label->setMinimumHeight(look.minimumHeight);
    return label;
}

}  // namespace ostrel::widgets
