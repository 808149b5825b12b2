/*
 * Creates a data control for a form and sets its name, mode, record source and navigator in one
 * call, without opening it here.
 */
#include "widgets/DataControls.h"

namespace ostrel::widgets {

store::DataControl* DataControls::make(QObject* form, const QString& name,
                                       store::DataControl::Mode mode, const QString& source,
                                       Navigator navigator) {
    auto* d = new store::DataControl(name, form);
    d->setObjectName(name);
    d->setMode(mode);
    // An empty source leaves the control's record source untouched.
    if (!source.isEmpty()) d->setRecordSource(source);
    if (navigator == Navigator::Hidden) d->setNavigatorVisible(false);
    return d;
}

}  // namespace ostrel::widgets
