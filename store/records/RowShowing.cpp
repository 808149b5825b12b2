/*
 * Carries values both ways between the cursor state and the bound controls: shownValue picks what
 * a control displays, and collect gathers what is to be written. Controls are held as plain
 * pointers, so each must be unbound before it is destroyed.
 */
#include "store/records/RowShowing.h"

namespace ostrel::store {

void RowShowing::bind(FieldBinding* binding) {
    if (!binding) return;
    for (FieldBinding* b : bindings)
        if (b == binding) return;
    bindings.push_back(binding);
    binding->showValue(shownValue(binding->boundField()));
}

void RowShowing::unbind(FieldBinding* binding) {
    std::erase(bindings, binding);
}

QVariant RowShowing::shownValue(const QString& field) const {
    // A field set by name to null still wins here, since the pointer is tested and not the value.
    if (s.pending.isPending())
        if (const QVariant* v = s.pending.value(field)) return *v;
    if (s.pending.isNew() || s.at != At::Row || !s.current) return {};
    const int i = s.fieldIndex(field);
    return i < 0 ? QVariant() : s.current->values.value(i);
}

void RowShowing::showRow() {
    // Looped over a copy, because a control that binds or unbinds during showValue would
    // invalidate iterators into bindings.
    const std::vector<FieldBinding*> shown = bindings;
    for (FieldBinding* b : shown) b->showValue(shownValue(b->boundField()));
    emit s.q->rowChanged();
}

bool RowShowing::changed() const {
    if (!s.pending.named().empty()) return true;
    for (const FieldBinding* b : bindings)
        if (b->boundChanged()) return true;
    return false;
}

void RowShowing::showStoredUnchanged() {
    if (!s.current) return;
    for (FieldBinding* b : bindings) {
        if (b->boundChanged() || s.pending.value(b->boundField())) continue;
        for (qsizetype i = 0; i < s.fields.size() && i < s.current->values.size(); ++i)
            if (s.fields.at(i).compare(b->boundField(), Qt::CaseInsensitive) == 0)
                b->showValue(s.current->values.at(i));
    }
}

RowWriter::Values RowShowing::collect(bool withNamed) const {
    RowWriter::Values values;
    const auto put = [&values](const QString& field, const QVariant& value) {
        for (auto& [n, v] : values)
            if (n == field) {
                v = value;
                return;
            }
        values.emplace_back(field, value);
    };
    // A control whose field the table lacks is left out; of two controls on one field, the later
    // bound gives the value.
    for (const FieldBinding* b : bindings)
        if (const FieldDef* f = s.table->field(b->boundField())) put(f->name, b->boundValue());
    // Put last so they win: a control holding 5 and a named value of 7 for the same field write 7.
    if (withNamed)
        for (const auto& [n, v] : s.pending.named()) put(n, v);
    return values;
}

}  // namespace ostrel::store
