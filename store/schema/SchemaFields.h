/*
 * Short builders for the field and index definitions that table lists such as traceabilityTables()
 * are made of; each fills a definition by position, so the order of its members matters.
 */
#pragma once

#include "store/schema/Schema.h"

namespace ostrel::store::fields {

// The fields of a table definition, by kind.
inline FieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), FieldKind::Text, size, {}};
}
inline FieldDef longText(const char* name) {
    return {QString::fromLatin1(name), FieldKind::LongText, 0, {}};
}
inline FieldDef date(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Date, 0, {}};
}
// A file declares this NUMERIC and a real() REAL; on a server both are double precision.
inline FieldDef number(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Number, 0, {}};
}
inline FieldDef integer(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Integer, 0, {}};
}
inline FieldDef real(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Real, 0, {}};
}
// SqlDialect makes the column NOT NULL, so a row can't leave its link empty.
inline FieldDef link(const char* name, const char* table) {
    return {QString::fromLatin1(name), FieldKind::Link, 0, QString::fromLatin1(table)};
}
inline FieldDef bytes(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Bytes, 0, {}};
}
// With unique set, a server gets a second, plain index named with "_order" for reading in order.
inline IndexDef index(const char* name, const char* field, bool unique = false) {
    return {QString::fromLatin1(name), QString::fromLatin1(field), unique};
}

}  // namespace ostrel::store::fields
