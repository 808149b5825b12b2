/*
 * Reads a flat JSON object in one pass, without unescaping or converting anything, and compares
 * such objects to tell whether an update leads from one row state to the next. The fields read are
 * views into the caller's text, which must outlive them. Names and values compare byte for byte,
 * so 1 and 1.0 count as different values.
 */
#include "store/audit/RowState.h"

namespace ostrel::store {

namespace {

void skipBlanks(QByteArrayView text, qsizetype& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
}

// A JSON string from its opening quote; the index after it, or -1.
qsizetype stringEnd(QByteArrayView text, qsizetype i) {
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string: "a\"b" read from index 0 gives 6.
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
    // A nested value fails the whole parse; AuditWindow::changesOf then reads the entry through
    // QJsonDocument instead.
    if (text[i] == '{' || text[i] == '[') return -1;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ' ') ++i;
    return i;
}

}  // namespace

std::optional<std::vector<RowState::Field>> RowState::fields(QByteArrayView json) {
    std::vector<Field> out;
    if (!parse(json, out)) return std::nullopt;
    return out;
}

bool RowState::parse(QByteArrayView json, std::vector<Field>& out) {
    out.clear();
    qsizetype i = 0;
    skipBlanks(json, i);
    if (i >= json.size() || json[i] != '{') return false;
    ++i;
    skipBlanks(json, i);
    if (i < json.size() && json[i] == '}') return true;
    for (;;) {
        skipBlanks(json, i);
        if (i >= json.size() || json[i] != '"') return false;
        const qsizetype nameEnd = stringEnd(json, i);
        if (nameEnd < 0) return false;
        // nameEnd lies past the closing quote: in {"id":7}, i is 1 and nameEnd 5, so the name is
        // the 2 bytes from index 2.
        const QByteArrayView name = json.sliced(i + 1, nameEnd - i - 2);
        i = nameEnd;
        skipBlanks(json, i);
        if (i >= json.size() || json[i] != ':') return false;
        ++i;
        skipBlanks(json, i);
        const qsizetype end = valueEnd(json, i);
        if (end < 0) return false;
        out.emplace_back(name, json.sliced(i, end - i));
        i = end;
        skipBlanks(json, i);
        if (i >= json.size()) return false;
        if (json[i] == '}') return true;
        if (json[i] != ',') return false;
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
    return was && changed && now && follows(*was, *changed, *now);
}

// From a=1, b=2 with the old value a=1, the state a=5, b=2 follows; a=5, b=3 does not, as b
// changed without being listed.
bool RowState::follows(const std::vector<Field>& was, const std::vector<Field>& changed,
                       const std::vector<Field>& now) {
    if (was.size() != now.size()) return false;
    for (const Field& c : changed) {
        const Field* w = find(was, c.first);
        if (!w || w->second != c.second) return false;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Field& n = now[i];
        // A listed field may hold any new value here.
        if (find(changed, n.first)) continue;
        // The same writer writes the fields of a row in the same order each time.
        const Field* w = was[i].first == n.first ? &was[i] : find(was, n.first);
        if (!w || w->second != n.second) return false;
    }
    return true;
}

}  // namespace ostrel::store
