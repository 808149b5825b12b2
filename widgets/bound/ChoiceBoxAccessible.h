#pragma once

#include <QAccessibleWidget>

namespace ostrel::widgets {

class ChoiceBox;

// What assistive technology reads of a ChoiceBox: its label's caption as its name, the choice
// shown as its value.
class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    explicit ChoiceBoxAccessible(ChoiceBox* box);
    static void install();  // once; ChoiceBox's constructor calls it
    QString text(QAccessible::Text t) const override;
};

}  // namespace ostrel::widgets
