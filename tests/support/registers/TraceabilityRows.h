/*
 * Fills a register with items, standards, history rows, results and scheduled actions for a test
 * to read back. Rows of the item, history and action tables go through RowWriter with the table's
 * schema definition; results and links to standards are plain SQL. The ids returned by one call
 * are the keys the next ones take, so an item or history row is made before what refers to it. The
 * connection is borrowed and must outlive this object.
 */
#pragma once

// Rows of a small register of standards and calibrations, written as the program writes them
// (order keys included), for the tests of traceability.

#include <QString>
#include <initializer_list>

#include "store/engine/Connection.h"
#include "store/schema/Schema.h"
#include "store/traceability/Standards.h"
#include "store/writing/RowWriter.h"

namespace ostrel::test {

class TraceabilityRows {
public:
    explicit TraceabilityRows(store::Connection& db) : db_(db) {}

    qint64 item(const QString& name) {
        return store::RowWriter::insert(db_, table("itemtable"),
                                        {{"item", name}, {"description", "Item " + name}});
    }
    qint64 standard(const QString& name, const QString& kind = "reference") {
        const qint64 id = item(name);
        // Marking works on the id, so the item row has to be there first; the same id is what
        // used() takes.
        store::Standards::mark(db_, id, kind);
        return id;
    }
    qint64 history(const QString& item, const QString& date, const QString& action = "Calibrate") {
        return store::RowWriter::insert(
            db_, table("historytable"),
            {{"item", item}, {"actionreqd", action}, {"date", date}, {"operative", "Jones"}});
    }
    void result(qint64 historyId, const QString& result, const QString& certno = QString()) {
        db_.execute(
            "INSERT INTO calresults (historyid, result, rule, certno) VALUES (?, ?, "
            "'simple', ?)",
            {historyId, result, certno});
    }
    // The standard's name is looked up by id as the link is written, so its item row must exist by
    // then; otherwise the subselect gives NULL.
    void used(qint64 historyId, qint64 standardId) {
        db_.execute(
            "INSERT INTO standardsused (historyid, standardid, standard) VALUES (?, ?, "
            "(SELECT item FROM itemtable WHERE id = ?))",
            {historyId, standardId, standardId});
    }
    // A calibration of the item with its result, made with the standards given.
    qint64 calibration(const QString& item, const QString& date, const QString& result,
                       std::initializer_list<qint64> standards = {},
                       const QString& certno = QString()) {
        // The history row comes first because the result and the links are stored under its id.
        const qint64 id = history(item, date);
        this->result(id, result, certno);
        for (qint64 s : standards) used(id, s);
        return id;
    }
    void schedule(const QString& item, const QString& action, const QString& nextdate) {
        store::RowWriter::insert(db_, table("ostreltable"),
                                 {{"item", item}, {"actionreqd", action}, {"nextdate", nextdate}});
    }

private:
    static const store::TableDef& table(const char* name) {
        return *store::Schema::table(QString::fromLatin1(name));
    }
    store::Connection& db_;
};

}  // namespace ostrel::test
