#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

// What kind of standard an item of the register is, as `standards.kind` holds it.
class StandardKind {
public:
    static QStringList stored() { return {"working", "reference", "service"}; }
    // "Working standard", "Reference standard", "Outside service"; '' for no standard.
    static QString shown(const QString& stored);
    static QString storedOf(const QString& shown);  // '' for none or unknown
};

}  // namespace ostrel::store
