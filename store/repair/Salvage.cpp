#include "store/repair/Salvage.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/repair/SalvagePages.h"
#include "store/schema/Schema.h"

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
    QStringList stored;  // the columns a row's record holds, in their order
};

std::optional<SourceTable> sourceTable(Connection& source, const TableDef& table) {
    auto named = source.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    named->bind(1, table.name);
    if (!named->step()) return std::nullopt;
    SourceTable found{named->value(0).toString(), {}, {}, {}};
    named->reset();
    // Generated columns computed on reading are not held in the record.
    auto info = source.prepare(
        QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?1) ORDER BY cid"));
    info->bind(1, found.name);
    QStringList present;
    while (info->step()) {
        present << info->value(0).toString().toLower();
        if (info->int64(1) != 2) found.stored << info->value(0).toString().toLower();
    }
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
        : from_(from), to_(to), keys_(to, from.fields) {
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

    // Copies what the table's tree still gives; true when a part of it failed.
    bool run() {
        qint64 from = std::numeric_limits<qint64>::min();
        bool failed = false;
        for (;;) {
            qint64 last = from - (from == std::numeric_limits<qint64>::min() ? 0 : 1);
            if (readFrom(from, last)) break;
            failed = true;
            // A page failed after `last`: the first row number from which a read succeeds.
            const std::optional<qint64> next = firstReadableFrom(last);
            if (!next) break;
            from = *next;
        }
        std::sort(recovered_.begin(), recovered_.end());
        std::sort(refused_.begin(), refused_.end());
        return failed;
    }

    // Whether a row found on a page no tree reaches has this table's columns: as many, the row
    // number's column empty, and each value of the kind its field holds.
    bool fits(const SalvagePages::Row& row) const {
        if (row.values.size() != std::size_t(from_.stored.size())) return false;
        for (int c = 0; c < from_.stored.size(); ++c) {
            const QVariant& v = row.values[std::size_t(c)];
            const QString& column = from_.stored[c];
            const FieldDef* field = to_.field(column);
            const bool text = v.typeId() == QMetaType::QString;
            if (column == Schema::rowKey()) {
                if (!v.isNull()) return false;
            } else if (!field) {
                if (!v.isNull() && !text) return false;  // an order key
            } else if (field->kind == FieldKind::Number || field->kind == FieldKind::Real) {
                if (!v.isNull() && v.typeId() != QMetaType::LongLong &&
                    v.typeId() != QMetaType::Double)
                    return false;
            } else if (field->kind == FieldKind::Integer || field->kind == FieldKind::Link) {
                if (v.isNull() ? field->kind == FieldKind::Link : v.typeId() != QMetaType::LongLong)
                    return false;
            } else if (field->kind == FieldKind::Bytes) {
                if (v.typeId() != QMetaType::QByteArray) return false;
            } else if (field->kind == FieldKind::Date ? !v.isNull() && !text : !text) {
                return false;
            }
        }
        return true;
    }

    bool holds(qint64 rowid) const {
        return std::binary_search(recovered_.begin(), recovered_.end(), rowid) ||
               std::binary_search(refused_.begin(), refused_.end(), rowid);
    }

    // A row found on a page no tree reaches, which fits this table only.
    void adopt(const SalvagePages::Row& row) {
        QVariantList values;
        for (const QString& f : from_.fields)
            values << row.values[std::size_t(from_.stored.indexOf(f.toLower()))];
        count_.readable = true;
        insertRow(row.rowid, values);
    }

    // The rows named by the indexes that were not read, counted once every row is in.
    Salvage::TableCount finish(Connection& source) {
        std::sort(recovered_.begin(), recovered_.end());
        std::sort(refused_.begin(), refused_.end());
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
        QVariantList values;
        for (int c = 1; c < row.columnCount(); ++c) values << row.value(c);
        insertRow(row.int64(0), values);
    }

    void insertRow(qint64 rowid, const QVariantList& values) {
        insert_->reset();
        insert_->bind(1, rowid);
        for (int c = 0; c < values.size(); ++c) insert_->bind(c + 2, values[c]);
        const QVariantList keys = keys_.values(values);
        for (int k = 0; k < keys.size(); ++k) insert_->bind(int(values.size()) + 2 + k, keys[k]);
        try {
            insert_->step();
            recovered_.push_back(rowid);
            ++count_.recovered;
        } catch (const EngineError&) {
            ++count_.refused;
            refused_.push_back(rowid);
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
        std::sort(read.begin(), read.end());
        std::vector<qint64> missing;
        std::set_difference(named.begin(), named.end(), read.begin(), read.end(),
                            std::back_inserter(missing));
        count_.unreadable = qint64(missing.size());
    }

    const SourceTable from_;
    const TableDef& to_;
    const RowKeys keys_;
    std::unique_ptr<Statement> rows_;
    std::unique_ptr<Statement> probe_;
    std::unique_ptr<Statement> insert_;
    std::vector<qint64> recovered_;  // in ascending order once sorted
    std::vector<qint64> refused_;
    Salvage::TableCount count_;
};

}  // namespace

namespace {

std::vector<qint64> rootPages(Connection& source) {
    std::vector<qint64> roots;
    try {
        auto named = source.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master"));
        while (named->step()) roots.push_back(named->int64(0));
    } catch (const EngineError&) {
        // What the layout still names.
    }
    return roots;
}

// The rows on pages that no surviving tree reaches, each given to the one table whose columns it
// fits (a row that fits none, or more than one, stays unread). Not where a write-ahead log holds
// newer pages than the file: its stale pages could bring back what was deleted.
void adoptLooseRows(Connection& source, std::vector<std::unique_ptr<TableCopy>>& copies) {
    if (QFileInfo(source.path() + QStringLiteral("-wal")).size() > 0) return;
    for (const SalvagePages::Row& row : SalvagePages::looseRows(source.path(), rootPages(source))) {
        TableCopy* only = nullptr;
        int fitting = 0;
        for (const auto& copy : copies)
            if (copy->fits(row)) {
                only = copy.get();
                ++fitting;
            }
        if (fitting == 1 && !only->holds(row.rowid)) only->adopt(row);
    }
}

}  // namespace

std::vector<Salvage::TableCount> Salvage::copy(Connection& source, const QString& target) {
    DatabaseFile::create(target);
    std::vector<TableCount> counts;
    {
        Connection into = RegisterOpener::open(target);
        into.file()->setTriggers(false);  // the rows come over as they were, trail and all
        source.executeScript(QStringLiteral("BEGIN"));
        try {
            into.transaction([&] {
                std::vector<std::unique_ptr<TableCopy>> copies;
                std::vector<int> copyOf;  // per table of the layout, its copy; -1 for none
                bool failed = false;
                for (const TableDef& table : Schema::tables()) {
                    std::optional<SourceTable> from;
                    try {
                        from = sourceTable(source, table);
                    } catch (const EngineError&) {
                    }
                    if (!from) {
                        copyOf.push_back(-1);
                        continue;
                    }
                    copies.push_back(std::make_unique<TableCopy>(source, into, *from, table));
                    copyOf.push_back(int(copies.size()) - 1);
                    failed = copies.back()->run() || failed;
                }
                if (failed) adoptLooseRows(source, copies);
                for (std::size_t t = 0; t < copyOf.size(); ++t)
                    counts.push_back(copyOf[t] < 0
                                         ? TableCount{Schema::tables()[t].name, 0, 0, 0, false}
                                         : copies[std::size_t(copyOf[t])]->finish(source));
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
