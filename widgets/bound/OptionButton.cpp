#include "widgets/bound/OptionButton.h"

namespace ostrel::widgets {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // A click marks the button (nextCheckState) and then reports the click: one choice.
    connect(this, &QAbstractButton::clicked, this, [this] {
        clicking_ = false;
        emit chosen();
    });
    // A toggle outside a click (assistive technology's Toggle action) is a choice as well.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on && !clicking_) emit chosen();
    });
}

void OptionButton::nextCheckState() {
    clicking_ = true;
    QRadioButton::nextCheckState();
}

}  // namespace ostrel::widgets
