#pragma once

#include <QString>

#include "store/records/DataControl.h"

class QObject;

namespace ostrel::widgets {

// Makes the data controls of a form: each named, in its mode, over its record source.
class DataControls {
public:
    enum class Navigator { Shown, Hidden };

    // A data control of the form, its object name its name; no record source leaves it unset.
    // Hidden: the form shows no record navigator for it (one made anyway starts hidden).
    static store::DataControl* make(QObject* form, const QString& name,
                                    store::DataControl::Mode mode, const QString& source = {},
                                    Navigator navigator = Navigator::Shown);
    static bool hidesNavigator(const store::DataControl& control);

private:
    static constexpr const char* HiddenNavigator = "hiddenNavigator";
};

}  // namespace ostrel::widgets
