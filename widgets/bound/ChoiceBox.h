#pragma once

#include <QComboBox>

namespace ostrel::widgets {

// A choose-only list box of a few fixed choices (not bound to a reference list), read out by
// assistive technology as every entry field is: named by its label (its buddy), its value the
// choice shown. A stock combo box on Linux is named by the choice it shows.
class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);
};

}  // namespace ostrel::widgets
