/*
 * Holds a row's unsaved values, one per field whatever its case, and lays them over that row when
 * it is shown, matching by rowid and then by field position.
 */
#include "store/records/PendingCells.h"

#include <algorithm>

namespace ostrel::store {

void PendingCells::set(const QString& field, const QVariant& value) {
    std::erase_if(values,
                  [&](const auto& v) { return v.first.compare(field, Qt::CaseInsensitive) == 0; });
    values.emplace_back(field, value);
}

QVariantList PendingCells::over(const ResultRow& row, const QStringList& fields) const {
    QVariantList shown = row.values.toList();
    if (row.rowid != rowid) return shown;
    for (const auto& [name, value] : values) {
        const qsizetype i = fields.indexOf(name, Qt::CaseInsensitive);
        // A field not in the list gives -1 and is skipped.
        if (i >= 0 && i < shown.size()) shown[i] = value;
    }
    return shown;
}

}  // namespace ostrel::store
