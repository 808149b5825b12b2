/*
 * Builds data controls and, on the first call, connects the store layer to the dialogs it needs.
 * Both hooks are set before the first control is made, so they are in place when it gets its
 * record source. The navigator choice travels on the control itself, so it can be read back from
 * the control alone.
 */
#include "widgets/bound/DataControls.h"

#include "store/base/ShortDate.h"
#include "store/files/NetworkFile.h"
#include "store/records/MoveReasons.h"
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
    // A due date moved by hand on a register that keeps corrections asks its reason here.
    static const bool asksReasons = [] {
        // The first two arguments are not used; the question names only the two dates.
        store::MoveReasons::setAsker([](const QString&, const QString&, const QVariant& from,
                                        const QVariant& to) -> std::optional<QString> {
            const auto shown = [](const QVariant& iso) {
                const QDate d = store::ShortDate::fromIso(iso.toString());
                // A null or unreadable date reads "(none)", so giving a date to an empty field
                // asks about a move from (none).
                return d.isValid() ? store::ShortDate::format(d) : QStringLiteral("(none)");
            };
            return Dialogs::current().input(
                QStringLiteral("The due date moves from %1 to %2. Reason for the move:")
                    .arg(shown(from), shown(to)),
                Dialogs::applicationTitle(), QString());
        });
        return true;
    }();
    Q_UNUSED(asksReasons);
    auto* d = new store::DataControl(name, form);
    d->setObjectName(name);
    d->setMode(mode);
    if (!source.isEmpty()) d->setRecordSource(source);
    if (navigator == Navigator::Hidden) d->setProperty(HiddenNavigator, true);
    return d;
}

bool DataControls::hidesNavigator(const store::DataControl& control) {
    // A control without the property gives an invalid QVariant, which reads as false: the
    // navigator is shown.
    return control.property(HiddenNavigator).toBool();
}

}  // namespace ostrel::widgets
