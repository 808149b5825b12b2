#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::items {

// "Label..." beside the item form's buttons: the labels window (of the reports) on the item the
// form shows, to print its label at once. It is open while Find is.
class ItemLabelButton {
public:
    static QPushButton* add(QWidget* form, QBoxLayout* row, store::DataControl* items,
                            QPushButton* findButton);
};

}  // namespace ostrel::items
