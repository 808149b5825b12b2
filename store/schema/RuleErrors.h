#pragma once

#include <QString>

#include "store/base/EngineError.h"

namespace ostrel::store {

// The errors of the register's rules, with their texts, whichever engine found the row refused:
// a field rule (a number of ErrorNumbers.h on a table's field), a value a unique index already
// holds, a required field left empty, and anything else refused.
class RuleErrors {
public:
    static EngineError fieldRule(int number, const QString& table, const QString& field);
    static EngineError duplicate(const QString& table, const QString& field);
    static EngineError required(const QString& table, const QString& field);
    static EngineError refused(const QString& message);
    // A field rule named as the layout names its constraints, "<number> <table>.<field>";
    // refused() for a name of another form.
    static EngineError ofConstraint(const QString& name, const QString& message);
};

}  // namespace ostrel::store
