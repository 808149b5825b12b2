#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "store/writing/RowWriter.h"

namespace ostrel::store {

class Connection;
struct TableDef;

// A due date moved by hand asks for a reason where the register keeps corrections (its
// corrections setting on; off, nothing is asked): the reason is asked before the row is written
// and kept in the audit trail beside the move's entry, in the move's own transaction. A move
// given no reason is not written. Do Action moves the date by its rule, not through here.
class MoveReasons {
public:
    // Asks the user why a field moves from one stored value to another; nothing (or an empty
    // text) when the user gives no reason. The program's windows install it; while none is
    // installed a move that needs a reason is refused.
    using Asker = std::function<std::optional<QString>(const QString& table, const QString& field,
                                                       const QVariant& from, const QVariant& to)>;
    static void setAsker(Asker asker);

    // The field of a table whose change by hand needs a reason (the scheduled actions' due date),
    // or empty.
    static QString fieldOf(const QString& table);

    // RowWriter::updateUnchanged, and when the write moves that field on a register that asks
    // for reasons, the reason asked first and kept with it. Throws EngineError ReasonRequired,
    // writing nothing, when none is given.
    static RowWriter::Outcome updateUnchanged(Connection& db, const TableDef& table, qint64 rowid,
                                              const RowWriter::Values& values,
                                              const RowWriter::Values& asRead);
};

}  // namespace ostrel::store
