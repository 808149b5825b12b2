#pragma once

#include <QString>

namespace ostrel::store {

// Who runs this program and what it is, as the register's audit trail names them: the
// operating-system account and host ("ann@lab-pc"), and the program with its version
// ("Ostrel 1.0 (ostrel)").
class ProgramIdentity {
public:
    static QString who();
    static QString through();
};

}  // namespace ostrel::store
