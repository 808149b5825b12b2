#pragma once

#include <QDate>
#include <QString>

namespace ostrel::store {

// The overdue query: item and actionreqd of every action whose nextdate is on or before today.
class OverdueQuery {
public:
    enum class Ending { OrderByItem, Plain };  // ")order by item" at load, ");" afterwards
    static QString text(const QDate& today, Ending ending);
};

}  // namespace ostrel::store
