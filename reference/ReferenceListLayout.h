#pragma once

#include "reference/ReferenceListSettings.h"

class QAction;
class QPushButton;
class QWidget;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {
class RecordNavigator;
}

namespace ostrel::reference {

// Builds the window of a reference list form: the menu bar with its one Help entry, the label
// and bound box pairs from the top, the row of buttons in its container and the record navigator,
// docked along the bottom or placed under the boxes as the settings say.
class ReferenceListLayout {
public:
    struct Parts {
        QAction* help = nullptr;
        QWidget* nameBox = nullptr;  // the first box, the record's name
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* find = nullptr;  // nullptr on the forms without Find
        QPushButton* update = nullptr;
        QPushButton* close = nullptr;
        QPushButton* changes = nullptr;  // "Changes...": the record's audit trail
        widgets::RecordNavigator* navigator = nullptr;
    };

    static Parts build(QWidget* form, const ReferenceListSettings& settings,
                       store::DataControl* records);
};

}  // namespace ostrel::reference
