#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ostrel::store {

// The key that makes "without regard to case" hold for every letter of Latin-1, Latin
// Extended-A, Greek and Cyrillic in a unique rule while the file stays readable and checkable by
// any SQLite: an SQL expression of built-in functions only, stored in a generated field that the
// unique index is made on. The key of a text is its letters folded to lower case, each to one
// letter, so two texts have the same key exactly when they differ in case only.
class FoldKey {
public:
    struct Column {
        QString name;
        QString expression;
        bool stored = false;  // only the key itself is stored; the steps to it are computed
    };
    // The generated fields that lead from a field to its key, the key (named keyName) last.
    static std::vector<Column> columns(const QString& field, const QString& keyName);
    // The key of an operand (a query parameter), as a scalar subquery to compare with a key.
    static QString of(const QString& operand);
};

}  // namespace ostrel::store
