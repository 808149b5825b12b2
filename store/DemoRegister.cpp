/*
 * Leaves the register as it is and ignores the date given.
 */
#include "store/DemoRegister.h"

#include "store/Connection.h"

namespace ostrel::store {

void DemoRegister::fill(Connection& db, const QDate& today) {
    Q_UNUSED(db);
    Q_UNUSED(today);
}

}  // namespace ostrel::store
