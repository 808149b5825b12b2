/*
 * Decides, row by row, what the register stores for an old table's values or why it refuses the
 * row. The constructor pairs the register's fields with old columns by name; convert() then sends
 * each pair to textValue(), dateValue() or numberValue() by the kind of field, and a reason that
 * is not empty marks a refusal. Once the row is written, the caller passes the same values to
 * accept(), which remembers the unique ones for the checks on later rows. The table definition is
 * kept by reference and by pointers to its fields, so it must outlive the object.
 */
#include "import/RowRules.h"

#include <QDate>
#include <cmath>

#include "import/JetTable.h"
#include "store/base/ShortDate.h"

namespace ostrel::import {

namespace {

// The register's unique keys hold without regard to case for every letter; the few letters whose
// folding it decides otherwise are still refused by the engine itself, and listed with its text.
QString folded(const QString& text) {
    // The lookup in textValue() and the insert in accept() must fold alike, or repeats would slip
    // past: Ab1 and AB1 share the key ab1.
    return text.toCaseFolded();
}

}  // namespace

QString RowRules::dateRangeText() {
    return QStringLiteral("a date out of range (%1 to %2)")
        .arg(store::ShortDate::format(store::ShortDate::minimum()),
             store::ShortDate::format(store::ShortDate::maximum()));
}

RowRules::RowRules(const store::TableDef& table, const JetTable& source) : table_(table) {
    // mappings_ and fields_ grow together in the register's field order, so index i means the same
    // field in both and in the values from convert(). A field without an old column enters
    // neither.
    for (const store::FieldDef& f : table.fields) {
        const int column = source.columnIndex(f.name);
        if (column < 0) continue;
        Mapping m;
        m.field = &f;
        m.column = column;
        m.required = store::Schema::isRequired(table.name, f.name);
        for (const store::IndexDef& i : table.indexes)
            if (i.unique && i.field.compare(f.name, Qt::CaseInsensitive) == 0) m.unique = true;
        mappings_.push_back(std::move(m));
        fields_ << f.name;
    }
}

QStringList RowRules::missingFields() const {
    QStringList missing;
    for (const store::FieldDef& f : table_.fields)
        if (!fields_.contains(f.name)) missing << f.name;
    return missing;
}

// The first check that fails sets the reason. The text is returned even then, because convert()
// shows it in the refusal.
QVariant RowRules::textValue(const JetTable& source, const Mapping& m, QString& reason) const {
    const QString text = source.text(m.column);
    if (m.required && text.isEmpty()) {
        reason = QStringLiteral("empty");
        return text;
    }
    if (source.mayBeCut(m.column)) {
        reason = QStringLiteral("longer than the import reads whole (%1 bytes)")
                     .arg(JetTable::longestText());
        return text;
    }
    // The register's rule: no control character but tab and line breaks.
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
            reason = QStringLiteral(
                "holds a control character (such as NUL); only tab and line "
                "breaks may stand in a text");
            return text;
        }
    // toUcs4() counts code points, so a character outside the basic plane, such as an emoji,
    // counts once where QString::size() would count two. LongText fields have no length limit
    // here.
    if (m.field->kind == store::FieldKind::Text && text.toUcs4().size() > m.field->size) {
        reason = QStringLiteral("longer than its field (at most %1 characters)").arg(m.field->size);
        return text;
    }
    // The hash holds just the rows that were written, so a refused row doesn't block a later one
    // with the same value.
    if (m.unique) {
        const auto first = m.seen.constFind(folded(text));
        if (first != m.seen.constEnd()) {
            reason = QStringLiteral("repeats row %1 ignoring case").arg(*first);
            return text;
        }
    }
    return text;
}

QVariant RowRules::dateValue(const JetTable& source, const Mapping& m, QString& value,
                             QString& reason) const {
    if (source.isDate(m.column)) {
        const auto stored = source.dateValue(m.column);
        if (!stored) return QVariant();
        // The whole days count from 1899-12-30 toward zero; the fraction is the time of day.
        const double days = std::trunc(*stored);
        // The range is tested before the cast, since converting NaN, an infinity or a huge double
        // to qint64 is undefined. A stored 2.75 gives two days, 1900-01-01; -1.25 gives minus one,
        // 1899-12-29.
        const QDate date = std::isfinite(days) && std::fabs(days) < 1e7
                               ? QDate(1899, 12, 30).addDays(qint64(days))
                               : QDate();
        if (!date.isValid() || date < store::ShortDate::minimum() ||
            date > store::ShortDate::maximum()) {
            // The raw number is shown because the stored value may have no calendar date at all.
            value = QString::number(*stored, 'g', 15) + QStringLiteral(" days from 1899-12-30");
            reason = dateRangeText();
            return QVariant();
        }
        return store::ShortDate::toIso(date);
    }
    // The trimmed text goes back through value for the refusal to show; a blank one becomes NULL
    // without a reason.
    value = source.text(m.column).trimmed();
    if (value.isEmpty()) return QVariant();
    const QDate date = store::ShortDate::fromIso(value);
    if (!date.isValid()) {
        reason = QStringLiteral("not a date");
        return QVariant();
    }
    // The date is still returned when it is out of range; the reason alone makes convert() refuse
    // the row.
    if (date < store::ShortDate::minimum() || date > store::ShortDate::maximum())
        reason = dateRangeText();
    return store::ShortDate::toIso(date);
}

QVariant RowRules::numberValue(const JetTable& source, const Mapping& m, QString& value,
                               QString& reason) const {
    if (source.isNull(m.column)) return QVariant();
    const auto number = source.number(m.column);
    if (!number) {
        value = source.text(m.column);
        // A blank text in a number field counts as NULL, while other text that doesn't read as a
        // number refuses the row.
        if (value.trimmed().isEmpty()) return QVariant();
        reason = QStringLiteral("not a number");
        return QVariant();
    }
    const double n = *number;
    // Whole numbers are stored as integers: 5.0 becomes 5, 2.5 stays a double. The limit 9e15 lies
    // just below 2^53 (about 9.007e15), up to which a double holds every whole number exactly.
    if (n == std::trunc(n) && std::fabs(n) < 9e15) return qint64(n);
    return n;
}

bool RowRules::convert(const JetTable& source, qint64 row, QVariantList& values,
                       std::vector<Refusal>& refusals) {
    values.clear();
    bool refused = false;
    // The loop doesn't stop at the first fault: a row with two bad fields adds two refusals,
    // though the import counts it as one refused row.
    for (Mapping& m : mappings_) {
        QString reason;
        QString shown;
        QVariant v;
        switch (m.field->kind) {
            case store::FieldKind::Text:
            case store::FieldKind::LongText:
                v = textValue(source, m, reason);
                shown = v.toString();
                break;
            case store::FieldKind::Date:
                v = dateValue(source, m, shown, reason);
                break;
            case store::FieldKind::Number:
            case store::FieldKind::Integer:
            case store::FieldKind::Real:
                v = numberValue(source, m, shown, reason);
                break;
            case store::FieldKind::Link:
            case store::FieldKind::Bytes:
                break;  // no table of an old register holds one
        }
        if (!reason.isEmpty()) {
            refusals.push_back({table_.name, row, m.field->name, shown, reason});
            refused = true;
        }
        // A value is added even for a refused or skipped field, so that positions keep matching
        // fields().
        values << v;
    }
    return !refused;
}

// To be called after the insert succeeded, with the values convert() gave for that row. If row 3
// is accepted with A-1 in a unique text field, a-1 in row 7 is refused as repeating row 3.
void RowRules::accept(const QVariantList& values, qint64 row) {
    for (size_t i = 0; i < mappings_.size(); ++i)
        if (mappings_[i].unique) mappings_[i].seen.insert(folded(values[int(i)].toString()), row);
}

}  // namespace ostrel::import
