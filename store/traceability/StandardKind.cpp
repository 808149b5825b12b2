/*
 * Translates kinds by position: entry i of stored() and entry i of shownKinds() mean the same
 * kind, so both lists must keep the same order and length; an unknown text gives ''.
 */
#include "store/traceability/StandardKind.h"

namespace ostrel::store {

namespace {
const QStringList& shownKinds() {
    static const QStringList all{"Working standard", "Reference standard", "Outside service"};
    return all;
}
}  // namespace

QString StandardKind::shown(const QString& kind) {
    const qsizetype i = stored().indexOf(kind);
    return i < 0 ? QString() : shownKinds().at(i);
}

QString StandardKind::storedOf(const QString& shownKind) {
    const qsizetype i = shownKinds().indexOf(shownKind);
    return i < 0 ? QString() : stored().at(i);
}

}  // namespace ostrel::store
