#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ostrel::store {

// The key that makes "without regard to case" hold for every letter of Latin-1, Latin
// Extended-A, Greek and Cyrillic in every index of a text field while the file stays readable
// and checkable by any SQLite. For a unique field it is also computed by the file itself: SQL
// expressions of built-in functions only, in generated fields of the field's guard table
// (UniqueGuards), the key stored and the guard's index made on it. The key puts the text folded to
// lower case (each letter to one letter) with its marks taken off in front of the folded text
// itself, so two texts have the same key exactly when they differ in case only, and an index on
// keys orders by base letters first: "Apfel" < "Äpfel" < "Apfelbaum" < "Birne". The choices for ß,
// İ, ς and ı are in FoldKey.cpp.
class FoldKey {
public:
    struct Column {
        QString name;
        QString expression;
        bool stored = false;  // only the key itself is stored; the steps to it are computed
    };
    // The generated fields that lead from a field to its key, the key (named keyName) last.
    static std::vector<Column> columns(const QString& field, const QString& keyName);
    // The key of a text, exactly as the fields above compute it: the layer writes it beside
    // every indexed text field (which SQL of built-in functions would make too slow to open, to
    // write and to read), and compares sought values with keys by it.
    static QString of(const QString& text);
    // The key of an operand on a PostgreSQL server, as one expression of built-in functions: the
    // same fold, computed by the server for the key fields of its register.
    static QString serverExpression(const QString& operand);
};

}  // namespace ostrel::store
