#include "widgets/bound/DataControls.h"

#include "store/files/NetworkFile.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::widgets {

store::DataControl* DataControls::make(QObject* form, const QString& name,
                                       store::DataControl::Mode mode, const QString& source,
                                       Navigator navigator) {
    // A register on a network drive is warned about through the dialog seam, once a run.
    static const bool warnsOfNetworkFiles = [] {
        store::NetworkFile::setWarning([](const QString& text) { Dialogs::inform(text); });
        return true;
    }();
    Q_UNUSED(warnsOfNetworkFiles);
    auto* d = new store::DataControl(name, form);
    d->setObjectName(name);
    d->setMode(mode);
    if (!source.isEmpty()) d->setRecordSource(source);
    if (navigator == Navigator::Hidden) d->setProperty(HiddenNavigator, true);
    return d;
}

bool DataControls::hidesNavigator(const store::DataControl& control) {
    return control.property(HiddenNavigator).toBool();
}

}  // namespace ostrel::widgets
