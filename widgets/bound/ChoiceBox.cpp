/*
 * Construction makes sure the accessibility factory is registered before the box can be asked
 * about.
 */
#include "widgets/bound/ChoiceBox.h"

#include "widgets/bound/ChoiceBoxAccessible.h"

namespace ostrel::widgets {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    ChoiceBoxAccessible::install();
}

}  // namespace ostrel::widgets
