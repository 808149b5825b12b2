#pragma once

#include <QString>
#include <QVariant>

#include "store/schema/Schema.h"

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// What the bound controls need to know about a field of a data control's record source: its kind
// (looked up in the table that the source reads), and how a stored value is shown and a shown
// text stored. Dates are stored as yyyy-MM-dd and shown in the short date form.
class SourceField {
public:
    // Text when the source names no known table or the table has no such field.
    static store::FieldKind kind(const store::DataControl& control, const QString& field);
    // The table the control's record source reads, or nullptr; and a field's kind in it.
    static const store::TableDef* table(const store::DataControl& control);
    static store::FieldKind kind(const store::TableDef* table, const QString& field);

    // The text shown for a stored value; a date that is no yyyy-MM-dd date is shown as it is.
    static QString shown(const QVariant& stored, store::FieldKind kind);
    // The value to store for a shown text: null for empty; a date field takes yyyy-MM-dd when the
    // text reads as a short date, otherwise the text as typed (which the file then refuses).
    static QVariant stored(const QString& text, store::FieldKind kind);
    // A typed date written back the way it was read (3/1/26 as 3/1/2026), so the user sees what
    // was understood; any other text as it is.
    static QString understood(const QString& text, store::FieldKind kind);
};

}  // namespace ostrel::widgets
