#include "store/audit/AuditVerify.h"

#include "store/audit/AuditChain.h"
#include "store/audit/RowState.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

void note(AuditVerify::Findings& f, const QString& problem) {
    if (f.problems.size() < AuditVerify::ProblemsListed) f.problems << problem;
    ++f.problemCount;
}

qint64 integerOf(const Statement& s, int column) {
    const Statement::Cell c = s.cell(column);
    return c.type == Statement::Type::Real ? qint64(c.real) : c.integer;
}

// The entries from the first to the last, each chained to the one before.
void checkChain(Connection& db, AuditVerify::Findings& f) {
    auto entries = db.prepare(
        QStringLiteral("SELECT \"id\", \"at\", \"tablename\", \"rowkey\", \"op\", \"before\", "
                       "\"after\", \"who\", \"through\", \"digest\", \"hash\" FROM %1 ORDER BY "
                       "\"id\"")
            .arg(quoted(AuditTables::trail())));
    QByteArray previous;
    qint64 last = 0;
    bool broken = false;
    while (entries->step()) {
        ++f.entries;
        AuditChain::Entry e;
        e.id = entries->int64(0);
        e.at = entries->textBytes(1);
        e.table = entries->textBytes(2);
        e.rowKey = integerOf(*entries, 3);
        e.op = entries->textBytes(4);
        e.before = entries->textBytes(5);
        e.after = entries->textBytes(6);
        e.who = entries->textBytes(7);
        e.through = entries->textBytes(8);
        const QByteArrayView digest = entries->textBytes(9), hash = entries->textBytes(10);
        if (broken) continue;
        if (hash.isEmpty()) {
            ++f.unsealed;
            last = e.id;
            continue;
        }
        if (f.unsealed > 0) {
            note(f, QStringLiteral("Entry %1 of the audit trail is sealed after entries that are "
                                   "not: the trail was altered.")
                        .arg(e.id));
            broken = true;
            continue;
        }
        if (e.id != last + 1) {
            note(f, e.id > last + 1
                        ? (e.id == last + 2
                               ? QStringLiteral("Entry %1 of the audit trail was removed.")
                                     .arg(last + 1)
                               : QStringLiteral("Entries %1 to %2 of the audit trail were removed.")
                                     .arg(last + 1)
                                     .arg(e.id - 1))
                        : QStringLiteral("Entry %1 of the audit trail is out of order.").arg(e.id));
            broken = true;
            continue;
        }
        const QByteArray expected = AuditChain::hash(previous, e, digest);
        if (digest != AuditChain::digest(e.after) || hash != expected) {
            note(f, QStringLiteral("Entry %1 of the audit trail (%2, row %3 of %4) is not the "
                                   "entry that was sealed there: it was altered, or entries were "
                                   "put in another order.")
                        .arg(e.id)
                        .arg(QString::fromUtf8(e.at))
                        .arg(e.rowKey)
                        .arg(QString::fromUtf8(e.table)));
            broken = true;
            continue;
        }
        previous = hash.toByteArray();
        last = e.id;
    }
    f.lastHash = QString::fromLatin1(previous);
}

// One table's rows against the trail's entries of them, both in the order of the rows' keys.
class TableReplay {
public:
    TableReplay(Connection& db, const TableDef& table, AuditVerify::Findings& findings)
        : table_(table),
          findings_(findings),
          entries_(db.prepare(QStringLiteral("SELECT \"rowkey\", \"id\", \"op\", \"before\", "
                                             "\"after\" FROM %1 WHERE \"tablename\" = ? ORDER BY "
                                             "\"rowkey\", \"id\"")
                                  .arg(quoted(AuditTables::trail())))),
          rows_(db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                               .arg(quoted(Schema::rowKey()),
                                    AuditTables::rowState(db.dialect(), table, table.name),
                                    quoted(table.name)))) {
        entries_->bind(1, table.name);
    }

    void run() {
        bool entry = entries_->step();
        bool row = rows_->step();
        while (entry || row) {
            const qint64 key = entry && (!row || integerOf(*entries_, 0) <= rows_->int64(0))
                                   ? integerOf(*entries_, 0)
                                   : rows_->int64(0);
            present_ = false;
            state_.clear();
            while (entry && integerOf(*entries_, 0) == key) {
                replay(key);
                entry = entries_->step();
            }
            const bool here = row && rows_->int64(0) == key;
            if (here && !present_)
                problem(key, QStringLiteral("is not explained by the audit trail: it was added "
                                            "without a trace"));
            else if (!here && present_)
                problem(key, QStringLiteral("was removed without a trace"));
            else if (here && rows_->textBytes(1) != QByteArrayView(state_))
                problem(key, QStringLiteral("is not as the audit trail says: it was changed "
                                            "without a trace"));
            if (here) row = rows_->step();
        }
    }

private:
    void replay(qint64 key) {
        const qint64 id = entries_->int64(1);
        const QByteArrayView op = entries_->textBytes(2), before = entries_->textBytes(3),
                             after = entries_->textBytes(4);
        bool fits;
        if (op == "insert")
            fits = !present_;
        else if (op == "update")
            fits = present_ && RowState::follows(state_, before, after);
        else if (op == "delete")
            fits = present_ && before == QByteArrayView(state_);
        else
            fits = false;
        if (!fits)
            problem(key, QStringLiteral("was not as entry %1 of the audit trail found it: it was "
                                        "changed without a trace before")
                             .arg(id));
        present_ = op != "delete";
        state_ = present_ ? after.toByteArray() : QByteArray();
    }

    void problem(qint64 key, const QString& what) {
        note(findings_,
             QStringLiteral("Row %1 of the table %2 %3.").arg(key).arg(table_.name, what));
    }

    const TableDef& table_;
    AuditVerify::Findings& findings_;
    std::unique_ptr<Statement> entries_, rows_;
    bool present_ = false;
    QByteArray state_;
};

}  // namespace

AuditVerify::Findings AuditVerify::run(Connection& db) {
    Findings findings;
    checkChain(db, findings);
    for (const TableDef& t : Schema::tables())
        if (AuditTables::isAudited(t.name)) TableReplay(db, t, findings).run();
    return findings;
}

}  // namespace ostrel::store
