#include "store/Salvage.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

#include "store/Connection.h"
#include "store/DatabaseFile.h"
#include "store/EngineError.h"
#include "store/RowKeys.h"
#include "store/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// The stored spelling of a table of the layout, and its fields that the damaged file still has;
// nothing when the file has no such table.
struct SourceTable {
    QString name;
    QStringList fields;
    QStringList indexes;
};

std::optional<SourceTable> sourceTable(Connection& source, const TableDef& table) {
    auto named = source.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    named->bind(1, table.name);
    if (!named->step()) return std::nullopt;
    SourceTable found{named->value(0).toString(), {}, {}};
    named->reset();
    auto info = source.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    info->bind(1, found.name);
    QStringList present;
    while (info->step()) present << info->value(0).toString().toLower();
    for (const FieldDef& f : table.fields)
        if (present.contains(f.name.toLower())) found.fields << f.name;
    auto indexes = source.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE"));
    indexes->bind(1, found.name);
    while (indexes->step()) found.indexes << indexes->value(0).toString();
    return found;
}

// One table's copy: the rows in row-number order from a starting point, stepping past the parts
// that fail.
class TableCopy {
public:
    TableCopy(Connection& source, Connection& target, const SourceTable& from, const TableDef& to)
        : from_(from), keys_(to, from.fields) {
        QStringList columns{QStringLiteral("rowid")};
        QStringList marks{QStringLiteral("?1")};
        for (const QString& f : from.fields) {
            columns << quoted(f);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        const QString list = columns.join(", ");
        // The order keys are made anew from the fields, whatever the damaged file held.
        QStringList written = columns;
        for (const QString& k : keys_.columns()) {
            written << quoted(k);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        rows_ = source.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                                   .arg(list, quoted(from.name)));
        probe_ = source.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT 1")
                .arg(list, quoted(from.name)));
        insert_ = target.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(to.name), written.join(", "), marks.join(", ")));
        count_.table = to.name;
    }

    Salvage::TableCount run(Connection& source) {
        qint64 from = std::numeric_limits<qint64>::min();
        for (;;) {
            qint64 last = from - (from == std::numeric_limits<qint64>::min() ? 0 : 1);
            if (readFrom(from, last)) break;
            // A page failed after `last`: the first row number from which a read succeeds.
            const std::optional<qint64> next = firstReadableFrom(last);
            if (!next) break;
            from = *next;
        }
        countUnreadable(source);
        return count_;
    }

private:
    // Copies the rows from `from` on, moving `last` on to each; true when the table ended, false
    // at a failure.
    bool readFrom(qint64 from, qint64& last) {
        rows_->reset();
        rows_->bind(1, from);
        try {
            while (rows_->step()) {
                last = rows_->int64(0);
                copyRow(*rows_);
            }
            count_.readable = true;
            return true;
        } catch (const EngineError&) {
            if (last >= from) count_.readable = true;
            return false;
        }
    }

    bool readableAt(qint64 from) {
        probe_->reset();
        probe_->bind(1, from);
        try {
            probe_->step();
            probe_->reset();
            return true;
        } catch (const EngineError&) {
            return false;
        }
    }

    // A row number past `last` from which a read succeeds (the read after `last` failed, so
    // last + 1 counts as failing): steps of 1, 2, 4... ahead until one does, then halves back to
    // the edge of the damaged part.
    std::optional<qint64> firstReadableFrom(qint64 last) {
        constexpr qint64 top = std::numeric_limits<qint64>::max();
        // Distances between row numbers span more than a qint64 holds; unsigned ones don't wrap.
        const auto distance = [](qint64 from, qint64 to) { return quint64(to) - quint64(from); };
        if (last >= top - 1) return std::nullopt;
        qint64 failing = last + 1;
        qint64 good = 0;
        for (quint64 step = 1;; step *= 2) {
            if (step > distance(failing, top)) {
                if (!readableAt(top)) return std::nullopt;
                good = top;
                break;
            }
            const qint64 ahead = qint64(quint64(failing) + step);
            if (readableAt(ahead)) {
                good = ahead;
                break;
            }
            failing = ahead;
        }
        while (distance(failing, good) > 1) {
            const qint64 middle = qint64(quint64(failing) + distance(failing, good) / 2);
            (readableAt(middle) ? good : failing) = middle;
        }
        count_.readable = true;
        return good;
    }

    void copyRow(const Statement& row) {
        insert_->reset();
        QVariantList values;
        for (int c = 1; c < row.columnCount(); ++c) values << row.value(c);
        for (int c = 0; c < row.columnCount(); ++c) insert_->bind(c + 1, row.value(c));
        const QVariantList keys = keys_.values(values);
        for (int k = 0; k < keys.size(); ++k) insert_->bind(row.columnCount() + 1 + k, keys[k]);
        try {
            insert_->step();
            recovered_.push_back(row.int64(0));
            ++count_.recovered;
        } catch (const EngineError&) {
            ++count_.refused;
            refused_.push_back(row.int64(0));
        }
    }

    // Row numbers named by any readable part of the table's indexes that were not read.
    void countUnreadable(Connection& source) {
        std::vector<qint64> named;
        for (const QString& index : from_.indexes) {
            try {
                auto keys = source.prepare(QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2")
                                               .arg(quoted(from_.name), quoted(index)));
                while (keys->step()) named.push_back(keys->int64(0));
            } catch (const EngineError&) {
                // A damaged index gives what it held up to the damage.
            }
        }
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        std::vector<qint64> read = recovered_;
        read.insert(read.end(), refused_.begin(), refused_.end());
        std::sort(read.begin(), read.end());
        std::vector<qint64> missing;
        std::set_difference(named.begin(), named.end(), read.begin(), read.end(),
                            std::back_inserter(missing));
        count_.unreadable = qint64(missing.size());
    }

    const SourceTable& from_;
    const RowKeys keys_;
    std::unique_ptr<Statement> rows_;
    std::unique_ptr<Statement> probe_;
    std::unique_ptr<Statement> insert_;
    std::vector<qint64> recovered_;  // in ascending order, as read
    std::vector<qint64> refused_;
    Salvage::TableCount count_;
};

}  // namespace

std::vector<Salvage::TableCount> Salvage::copy(Connection& source, const QString& target) {
    DatabaseFile::create(target);
    std::vector<TableCount> counts;
    {
        Connection into(target);
        source.executeScript(QStringLiteral("BEGIN"));
        try {
            into.transaction([&] {
                for (const TableDef& table : Schema::tables()) {
                    std::optional<SourceTable> from;
                    try {
                        from = sourceTable(source, table);
                    } catch (const EngineError&) {
                    }
                    if (!from) {
                        counts.push_back({table.name, 0, 0, 0, false});
                        continue;
                    }
                    counts.push_back(TableCopy(source, into, *from, table).run(source));
                }
            });
        } catch (...) {
            source.rollback();
            throw;
        }
        source.rollback();
    }
    return counts;
}

}  // namespace ostrel::store
