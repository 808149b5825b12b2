/*
 * Finds a bound field's kind by going from the control's record source to the table it reads, and
 * converts values between their stored and shown forms by that kind. The table lookup goes through
 * a cache shared by all controls, while the conversions keep no state. A source, table or field
 * that cannot be resolved counts as text.
 */
#include "widgets/bound/SourceField.h"

#include <QDate>
#include <QHash>

#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/reading/SqlText.h"
#include "store/records/DataControl.h"

namespace ostrel::widgets {

using store::FieldKind;

namespace {

const store::TableDef* readTable(const QString& source) {
    if (source.trimmed().isEmpty()) return nullptr;
    if (store::SqlText::isTableName(source)) return store::Schema::table(source.trimmed());
    try {
        return store::Schema::table(store::SqlText::parse(source).table);
    } catch (const store::EngineError&) {
        return nullptr;
    }
}

// The tables of the record sources seen lately: every bound control asks on every row shown.
const store::TableDef* sourceTable(const QString& source) {
    static QHash<QString, const store::TableDef*> known;
    const auto it = known.constFind(source);
    if (it != known.constEnd()) return it.value();
    constexpr qsizetype MaxKnown = 64;
    // The 65th distinct source empties the cache and is then stored alone; the tables pointed to
    // are not deleted.
    if (known.size() >= MaxKnown) known.clear();
    const store::TableDef* table = readTable(source);
    // A null result is kept too, so a source that fails to parse is not parsed again for each row.
    known.insert(source, table);
    return table;
}

}  // namespace

const store::TableDef* SourceField::table(const store::DataControl& control) {
    return sourceTable(control.recordSource());
}

FieldKind SourceField::kind(const store::DataControl& control, const QString& field) {
    return kind(sourceTable(control.recordSource()), field);
}

FieldKind SourceField::kind(const store::TableDef* table, const QString& field) {
    if (!table) return FieldKind::Text;
    const store::FieldDef* def = table->field(field);
    return def ? def->kind : FieldKind::Text;
}

QString SourceField::shown(const QVariant& stored, FieldKind kind) {
    if (stored.isNull()) return QString();
    if (kind == FieldKind::Date) {
        // The value may arrive as a QDate or as ISO text; both end in the same short form.
        const QDate date = stored.typeId() == QMetaType::QDate
                               ? stored.toDate()
                               : store::ShortDate::fromIso(stored.toString());
        if (date.isValid()) return store::ShortDate::format(date);
    }
    return stored.toString();
}

QVariant SourceField::stored(const QString& text, FieldKind kind) {
    if (text.isEmpty()) return QVariant();
    if (kind == FieldKind::Date) {
        // Spaces alone mean null in a date field, whereas a text field stores them as typed.
        if (text.trimmed().isEmpty()) return QVariant();
        const QDate date = store::ShortDate::parse(text.trimmed());
        if (date.isValid()) return store::ShortDate::toIso(date);
    }
    return text;
}

QString SourceField::understood(const QString& text, FieldKind kind) {
    if (kind != FieldKind::Date) return text;
    const QDate date = store::ShortDate::parse(text);
    return date.isValid() ? store::ShortDate::format(date) : text;
}

}  // namespace ostrel::widgets
