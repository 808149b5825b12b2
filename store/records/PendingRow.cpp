/*
 * Keeps the values set by name in first-set order, a repeated name replacing its value in place.
 */
#include "store/records/PendingRow.h"

namespace ostrel::store {

void PendingRow::set(const QString& field, const QVariant& value) {
    for (auto& [n, v] : named_)
        if (n == field) {
            v = value;
            return;
        }
    named_.emplace_back(field, value);
}

// The pointer leads into named_ and may dangle after the next set or begin.
const QVariant* PendingRow::value(const QString& field) const {
    for (const auto& [n, v] : named_)
        if (n.compare(field, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

}  // namespace ostrel::store
