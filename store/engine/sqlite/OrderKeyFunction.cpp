#include "store/engine/sqlite/OrderKeyFunction.h"

#include <sqlite3.h>

#include <algorithm>

#include "store/base/FoldKey.h"

namespace ostrel::store {

namespace {

constexpr char Name[] = "ostrel_order_key";
// A keyed field holds at most 255 characters: longer texts (which only a file that breaks its
// rules holds) are keyed by their first MaxInput code units, so that the key's work and size stay
// bounded whatever the file holds.
constexpr int MaxInput = 4096;

void orderKey(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int units = std::min(sqlite3_value_bytes16(argv[0]) / 2, MaxInput);
    const QString key = FoldKey::of(QString::fromUtf16(text, units));
    sqlite3_result_text16(context, key.utf16(), int(key.size() * 2), SQLITE_TRANSIENT);
}

}  // namespace

void OrderKeyFunction::addTo(sqlite3* db) {
    // Only the layer's own statements call it: never a trigger or view of the file.
    sqlite3_create_function_v2(db, Name, 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, orderKey, nullptr, nullptr, nullptr);
}

QString OrderKeyFunction::name() {
    return QString::fromLatin1(Name);
}

}  // namespace ostrel::store
