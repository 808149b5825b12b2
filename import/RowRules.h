#pragma once

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "import/Refusal.h"
#include "store/schema/Schema.h"

namespace ostrel::import {

class JetTable;

// The register's rules for the rows of one table, applied to the rows of the matching old table:
// which old column feeds which field, and what each value becomes. An empty or NULL text becomes
// the empty text (the register keeps no NULL text); a NULL date or number stays NULL.
class RowRules {
public:
    RowRules(const store::TableDef& table, const JetTable& source);

    const QStringList& fields() const { return fields_; }  // the fields written, in order
    QStringList missingFields() const;                     // fields the old table lacks

    // The new row's values in the order of fields(); false, with the reasons appended to
    // `refusals`, when the rules refuse the row.
    bool convert(const JetTable& source, qint64 row, QVariantList& values,
                 std::vector<Refusal>& refusals);
    // The row was written: a later row that repeats one of its unique values is refused.
    void accept(const QVariantList& values, qint64 row);

    static QString dateRangeText();

private:
    struct Mapping {
        const store::FieldDef* field = nullptr;
        int column = -1;
        bool required = false;
        bool unique = false;
        QHash<QString, qint64> seen;  // folded value -> the row that holds it first
    };
    QVariant textValue(const JetTable& source, const Mapping& m, QString& reason) const;
    QVariant dateValue(const JetTable& source, const Mapping& m, QString& value,
                       QString& reason) const;
    QVariant numberValue(const JetTable& source, const Mapping& m, QString& value,
                         QString& reason) const;

    const store::TableDef& table_;
    std::vector<Mapping> mappings_;
    QStringList fields_;
};

}  // namespace ostrel::import
