#include "store/engine/sqlite/OrderKeyFunction.h"

#include <sqlite3.h>

#include "store/base/FoldKey.h"

namespace ostrel::store {

namespace {

constexpr char Name[] = "ostrel_order_key";

void orderKey(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString key = FoldKey::of(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(context, key.utf16(), int(key.size() * 2), SQLITE_TRANSIENT);
}

}  // namespace

void OrderKeyFunction::addTo(sqlite3* db) {
    sqlite3_create_function_v2(db, Name, 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, orderKey, nullptr, nullptr, nullptr);
}

QString OrderKeyFunction::name() {
    return QString::fromLatin1(Name);
}

}  // namespace ostrel::store
