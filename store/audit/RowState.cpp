#include "store/audit/RowState.h"

namespace ostrel::store {

namespace {

void skipBlanks(QByteArrayView text, qsizetype& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
}

// A JSON string from its opening quote; the index after it, or -1.
qsizetype stringEnd(QByteArrayView text, qsizetype i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return -1;
}

// A scalar value (string, number, true, false, null); the index after it, or -1.
qsizetype valueEnd(QByteArrayView text, qsizetype i) {
    if (i >= text.size()) return -1;
    if (text[i] == '"') return stringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') return -1;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ' ') ++i;
    return i;
}

}  // namespace

std::optional<std::vector<RowState::Field>> RowState::fields(QByteArrayView json) {
    std::vector<Field> out;
    qsizetype i = 0;
    skipBlanks(json, i);
    if (i >= json.size() || json[i] != '{') return std::nullopt;
    ++i;
    skipBlanks(json, i);
    if (i < json.size() && json[i] == '}') return out;
    for (;;) {
        skipBlanks(json, i);
        if (i >= json.size() || json[i] != '"') return std::nullopt;
        const qsizetype nameEnd = stringEnd(json, i);
        if (nameEnd < 0) return std::nullopt;
        const QByteArrayView name = json.sliced(i + 1, nameEnd - i - 2);
        i = nameEnd;
        skipBlanks(json, i);
        if (i >= json.size() || json[i] != ':') return std::nullopt;
        ++i;
        skipBlanks(json, i);
        const qsizetype end = valueEnd(json, i);
        if (end < 0) return std::nullopt;
        out.emplace_back(name, json.sliced(i, end - i));
        i = end;
        skipBlanks(json, i);
        if (i >= json.size()) return std::nullopt;
        if (json[i] == '}') return out;
        if (json[i] != ',') return std::nullopt;
        ++i;
    }
}

const RowState::Field* RowState::find(const std::vector<Field>& fields, QByteArrayView name) {
    for (const Field& f : fields)
        if (f.first == name) return &f;
    return nullptr;
}

bool RowState::follows(QByteArrayView state, QByteArrayView before, QByteArrayView after) {
    const auto was = fields(state), changed = fields(before), now = fields(after);
    if (!was || !changed || !now || was->size() != now->size()) return false;
    for (const Field& c : *changed) {
        const Field* w = find(*was, c.first);
        if (!w || w->second != c.second) return false;
    }
    for (const Field& n : *now) {
        if (find(*changed, n.first)) continue;
        const Field* w = find(*was, n.first);
        if (!w || w->second != n.second) return false;
    }
    return true;
}

}  // namespace ostrel::store
