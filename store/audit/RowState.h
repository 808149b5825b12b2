#pragma once

#include <QByteArrayView>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel::store {

// A row's state as the audit trail holds it: a flat JSON object of its fields (as a file's
// triggers or a server's jsonb write it), read as its fields' names and values, each as the text
// it is written in.
class RowState {
public:
    using Field = std::pair<QByteArrayView, QByteArrayView>;
    // Nothing when the text is not such an object.
    static std::optional<std::vector<Field>> fields(QByteArrayView json);
    static const Field* find(const std::vector<Field>& fields, QByteArrayView name);
    // The same into `out` (emptied first, its room kept for the next one); false when the text
    // is not such an object.
    static bool parse(QByteArrayView json, std::vector<Field>& out);
    // Whether `after` is `state` with the fields of `before` (their old values, which `state`
    // must hold) changed: what an update of `state` leaves.
    static bool follows(QByteArrayView state, QByteArrayView before, QByteArrayView after);
    // The same over the three states read already.
    static bool follows(const std::vector<Field>& state, const std::vector<Field>& before,
                        const std::vector<Field>& after);
};

}  // namespace ostrel::store
