#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

// The grants a register on a server gives its users, through two group roles an administrator
// makes users members of: ostrel_users may read and write every row (the tables, their
// sequences), ostrel_readers may read. The same grants reach the tables a later layout adds
// (default privileges of the owner). The layout's own records (ostrel_layout, ostrel_rules) are
// only read by either.
class PostgresGrants {
public:
    static constexpr const char* Users = "ostrel_users";
    static constexpr const char* Readers = "ostrel_readers";

    // Run by the register's owner, who needs CREATEROLE for roles not made yet.
    static QStringList statements();
};

}  // namespace ostrel::store
