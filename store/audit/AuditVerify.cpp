#include "store/audit/AuditVerify.h"

#include <sqlite3.h>

#include <cstring>
#include <exception>
#include <optional>
#include <thread>

#include "store/audit/AuditChain.h"
#include "store/audit/RowState.h"
#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/SqliteConnection.h"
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
          onFile_(db.file() != nullptr),
          rows_(db.prepare(rowsQuery(db, table))) {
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
            state_.resize(0);
            read_ = false;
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
            else if (here && rowState() != QByteArrayView(state_))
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
        const bool update = op == "update";
        bool fits;
        if (op == "insert")
            fits = !present_;
        else if (update)
            fits = present_ && follows(before, after);
        else if (op == "delete")
            fits = present_ && before == QByteArrayView(state_);
        else
            fits = false;
        if (!fits)
            problem(key, QStringLiteral("was not as entry %1 of the audit trail found it: it was "
                                        "changed without a trace before")
                             .arg(id));
        present_ = op != "delete";
        if (update && read_) {
            // The state after the update, read already, is the one the next entry starts from.
            state_.swap(next_);
            was_.swap(now_);
        } else {
            copy(state_, present_ ? after : QByteArrayView());
            read_ = false;
        }
    }

    // Whether the update from `before` to `after` starts from the row's state; the state after
    // it is kept read in next_ and now_ (read_ tells whether it could be read).
    bool follows(QByteArrayView before, QByteArrayView after) {
        if (!read_ && !RowState::parse(state_, was_)) return false;
        copy(next_, after);
        read_ = RowState::parse(next_, now_);
        return read_ && RowState::parse(before, changed_) &&
               RowState::follows(was_, changed_, now_);
    }

    // Bytes copied into a buffer that keeps its room from one row to the next.
    static void copy(QByteArray& to, QByteArrayView from) {
        to.resize(from.size());
        if (!from.isEmpty()) std::memcpy(to.data(), from.data(), std::size_t(from.size()));
    }

    // The table's rows in the order of their keys, each with its state. A server writes the state
    // itself (its JSON of the row); on a file the state is made here from the fields as read, as
    // the file's triggers make it, rather than by the triggers' expression once for every row.
    static QString rowsQuery(Connection& db, const TableDef& table) {
        const QString key = quoted(Schema::rowKey());
        if (!db.file())
            return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                .arg(key, AuditTables::rowState(db.dialect(), table, table.name),
                     quoted(table.name));
        QStringList columns{key};
        for (const FieldDef& f : table.fields)
            columns << quoted(f.name)
                    << QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN CAST(%1 AS TEXT) END")
                           .arg(quoted(f.name));
        return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(columns.join(", "), quoted(table.name), key);
    }

    // The present row's state, as the trail writes it (AuditTables::rowState).
    QByteArrayView rowState() {
        if (!onFile_) return rows_->textBytes(1);
        rowState_.resize(0);
        rowState_ += '{';
        for (std::size_t i = 0; i < table_.fields.size(); ++i) {
            const FieldDef& f = table_.fields[i];
            if (i > 0) rowState_ += ',';
            rowState_ += '"';
            rowState_ += f.name.toUtf8();
            rowState_ += "\":";
            appendValue(f, 1 + 2 * int(i));
        }
        rowState_ += '}';
        return rowState_;
    }

    // A field's value: null, a number as the engine writes it as text, bytes as upper-case hex
    // and a text with its backslashes, quotes, line ends and tabs escaped, each in quotes.
    void appendValue(const FieldDef& f, int column) {
        const Statement::Cell c = rows_->cell(column);
        switch (c.type) {
            case Statement::Type::Null:
                rowState_ += "null";
                return;
            case Statement::Type::Integer:
                rowState_ += QByteArray::number(c.integer);
                return;
            case Statement::Type::Real:
                rowState_ += rows_->textBytes(column + 1);
                return;
            case Statement::Type::Text:
            case Statement::Type::Blob:
                break;
        }
        rowState_ += '"';
        if (f.kind == FieldKind::Bytes) {
            rowState_ += c.bytes.toByteArray().toHex().toUpper();
        } else {
            for (const char ch : c.bytes) {
                switch (ch) {
                    case '\\':
                        rowState_ += "\\\\";
                        break;
                    case '"':
                        rowState_ += "\\\"";
                        break;
                    case '\n':
                        rowState_ += "\\n";
                        break;
                    case '\r':
                        rowState_ += "\\r";
                        break;
                    case '\t':
                        rowState_ += "\\t";
                        break;
                    default:
                        rowState_ += ch;
                }
            }
        }
        rowState_ += '"';
    }

    void problem(qint64 key, const QString& what) {
        note(findings_,
             QStringLiteral("Row %1 of the table %2 %3.").arg(key).arg(table_.name, what));
    }

    const TableDef& table_;
    AuditVerify::Findings& findings_;
    std::unique_ptr<Statement> entries_;
    bool onFile_;
    std::unique_ptr<Statement> rows_;
    QByteArray rowState_;  // the present row's state, made on a file
    bool present_ = false;
    QByteArray state_, next_;
    // The fields of state_ (while read_) and of next_, and of an update's old values.
    std::vector<RowState::Field> was_, now_, changed_;
    bool read_ = false;
};

void replay(Connection& db, AuditVerify::Findings& findings) {
    for (const TableDef& t : Schema::tables())
        if (AuditTables::isAudited(t.name)) TableReplay(db, t, findings).run();
}

// The chain's findings first, then the replay's, as one walk after the other finds them.
void merge(AuditVerify::Findings& chain, const AuditVerify::Findings& rows) {
    for (const QString& p : rows.problems)
        if (chain.problems.size() < AuditVerify::ProblemsListed) chain.problems << p;
    chain.problemCount += rows.problemCount;
}

// A register file in a journal of its own (not a write-ahead log): while one handle reads in a
// transaction, no other can commit, so a second handle that starts reading meanwhile reads the
// same register. The chain is then walked on that handle, in a thread of its own, while this one
// replays the rows: the two walks take the time of the longer one. Nothing when the file can't
// be read so (the walks then run one after the other).
std::optional<AuditVerify::Findings> runApart(Connection& db) {
    SqliteConnection* file = db.file();
    if (!file || !file->opener() || !sqlite3_get_autocommit(file->handle())) return std::nullopt;
    {
        auto mode = db.prepare(QStringLiteral("PRAGMA journal_mode"));
        if (!mode->step() || mode->value(0).toString().compare("wal", Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    db.executeScript(QStringLiteral("BEGIN"));
    struct Ending {
        Connection& db;
        ~Ending() {
            try {
                db.executeScript(QStringLiteral("COMMIT"));
            } catch (const EngineError&) {
            }
        }
    } ending{db};
    // The first read takes the file's shared lock, held to the end of the transaction.
    db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"))->step();
    std::optional<Connection> second;
    try {
        second.emplace(file->opener()(db.path(), Connection::Access::ReadOnly));
    } catch (const EngineError&) {
        return std::nullopt;
    }
    AuditVerify::Findings chain, rows;
    std::exception_ptr failed;
    std::thread walk([&] {
        try {
            checkChain(*second, chain);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        replay(db, rows);
    } catch (...) {
        walk.join();
        throw;
    }
    walk.join();
    if (failed) std::rethrow_exception(failed);
    merge(chain, rows);
    return chain;
}

}  // namespace

AuditVerify::Findings AuditVerify::run(Connection& db) {
    if (auto apart = runApart(db)) return *apart;
    Findings findings;
    checkChain(db, findings);
    replay(db, findings);
    return findings;
}

}  // namespace ostrel::store
