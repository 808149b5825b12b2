#pragma once

#include <QString>
#include <vector>

namespace ostrel::store {

class Connection;

// The items of the register marked as standards (`standards`: one row an item, its kind).
class Standards {
public:
    struct Standard {
        qint64 itemId = 0;
        QString item;
        QString description;
        QString kind;  // as stored: working, reference, service
    };

    // The kind of the item as stored; '' when it is no standard.
    static QString kindOf(Connection& db, qint64 itemId);
    // Marks the item as a standard of that kind, or, for '', as no standard (its uses recorded
    // on history rows stay). Throws for a kind that is none of StandardKind::stored().
    static void mark(Connection& db, qint64 itemId, const QString& kind);
    // Every standard, in item order.
    static std::vector<Standard> all(Connection& db);
    // The item's id, 0 for none.
    static qint64 itemId(Connection& db, const QString& item);
};

}  // namespace ostrel::store
