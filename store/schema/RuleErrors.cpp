/*
 * Builds the error for a refused row, pairing a number with a sentence for the user.
 * ofConstraint() takes the name of a broken constraint apart and hands the numbers it knows to
 * fieldRule(), which words them; another name or number ends in refused(). Nothing is stored
 * between calls, and sizes come from Schema.
 */
#include "store/schema/RuleErrors.h"

#include <QRegularExpression>

#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

EngineError RuleErrors::fieldRule(int number, const QString& table, const QString& field) {
    switch (number) {
        case errors::FieldRequired:
            return required(table, field);
        case errors::TextTooLong: {
            // The limit is read from the schema, so the text follows a change of width: for
            // address in reminderaddresses it says at most 254 characters.
            const TableDef* t = Schema::table(table);
            const FieldDef* f = t ? t->field(field) : nullptr;
            // The first arg() fills %1 and %2 in one pass; the number then takes the lowest marker
            // left, %3.
            return EngineError(number, QStringLiteral("The text is too long for the field '%1' of "
                                                      "%2 (at most %3 characters).")
                                           .arg(field, table)
                                           .arg(f ? f->size : 0));
        }
        case errors::InvalidDate:
            return EngineError(
                number,
                QStringLiteral("The field '%1' of %2 takes a date from %3 to %4, or nothing.")
                    .arg(field, table, ShortDate::format(ShortDate::minimum()),
                         ShortDate::format(ShortDate::maximum())));
        case errors::ControlCharacter:
            return EngineError(number,
                               QStringLiteral("The field '%1' of %2 can't hold a control character "
                                              "(such as NUL); only tab and line breaks may stand "
                                              "in a text.")
                                   .arg(field, table));
        case errors::InvalidNumber:
            return EngineError(number,
                               QStringLiteral("The field '%1' of %2 takes a number, or nothing.")
                                   .arg(field, table));
        default:
            // The constraint's name goes into the text, so that number, table and field aren't
            // lost when no sentence exists for them.
            return refused(Schema::constraintName(number, table, field));
    }
}

EngineError RuleErrors::duplicate(const QString& table, const QString& field) {
    return EngineError(
        errors::DuplicateValue,
        QStringLiteral("Another row of %1 already holds this %2.").arg(table, field));
}

EngineError RuleErrors::required(const QString& table, const QString& field) {
    return EngineError(errors::FieldRequired,
                       QStringLiteral("The field '%1' of %2 can't be empty.").arg(field, table));
}

EngineError RuleErrors::refused(const QString& message) {
    return EngineError(errors::Unknown, QStringLiteral("The row was refused: %1.").arg(message));
}

EngineError RuleErrors::ofConstraint(const QString& name, const QString& message) {
    // The reverse of Schema::constraintName(), so the two must change together: "12
    // itemtable.serialno" gives 12, itemtable and serialno.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) (\\w+)\\.(\\w+)$"));
    const auto m = pattern.match(name.trimmed());
    if (!m.hasMatch()) return refused(message);
    const int number = m.captured(1).toInt();
    // The numbers are listed again because fieldRule() would answer an unknown one with the
    // constraint's name, while here the caller's message is kept.
    switch (number) {
        case errors::FieldRequired:
        case errors::TextTooLong:
        case errors::InvalidDate:
        case errors::ControlCharacter:
        case errors::InvalidNumber:
            return fieldRule(number, m.captured(2), m.captured(3));
        default:
            return refused(message);
    }
}

}  // namespace ostrel::store
