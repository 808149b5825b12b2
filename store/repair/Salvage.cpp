#include "store/repair/Salvage.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/repair/SalvagePages.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// Inside a handler: a failure that is the user's stop goes on up; any other is damage stepped past.
void stopIfAsked() {
    if (HandleSafety::stopRequested()) throw;
}

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// The stored spelling of a table of the layout, and its fields that the damaged file still has;
// nothing when the file has no such table.
struct SourceTable {
    QString name;
    qint64 root = 0;
    QStringList fields;
    QStringList indexes;
    QStringList stored;  // the columns a row's record holds, in their order
};

std::optional<SourceTable> sourceTable(Connection& source, const TableDef& table) {
    auto named = source.prepare(
        QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table' AND name = "
                       "?1 COLLATE NOCASE"));
    named->bind(1, table.name);
    if (!named->step()) return std::nullopt;
    SourceTable found{named->value(0).toString(), named->int64(1), {}, {}, {}};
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
        // The order keys are made anew from the fields, whatever the damaged file held; the
        // rows keep their versions.
        QStringList written = columns;
        for (const QString& k : keys_.columns()) {
            written << quoted(k);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        versioned_ = from.stored.contains(Schema::rowVersion());
        if (versioned_) {
            columns << quoted(Schema::rowVersion());
            written << quoted(Schema::rowVersion());
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        const QString list = columns.join(", ");
        rows_ = source.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                                   .arg(list, quoted(from.name)));
        probe_ = source.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT 1")
                .arg(list, quoted(from.name)));
        insert_ = target.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(to.name), written.join(", "), marks.join(", ")));
        count_.table = to.name;
    }

    // Only the rows among `whole` (in ascending order) are copied: those whose records the page
    // reader decodes whole. A cell the engine reads past the end of a page cut short gives a row of
    // defaults that the file never held.
    void keepOnly(std::vector<qint64> whole) { whole_ = std::move(whole); }

    // Copies what the table's tree still gives; true when a part of it failed. The walk only ever
    // moves forward: each read starts past the highest row number taken so far, a row that comes
    // back out of order counts as a failure, and the number of failures is bounded by `pages`, the
    // pages of the file (each failure steps past at least one damaged page).
    bool run(qint64 pages) {
        qint64 from = std::numeric_limits<qint64>::min();
        bool failed = false;
        for (qint64 failures = 0;; ++failures) {
            if (readFrom(from)) break;
            failed = true;
            if (failures > pages) break;
            // A page failed after `last`: the first row number from which a read succeeds.
            const qint64 last =
                std::max(passed_, from == std::numeric_limits<qint64>::min() ? from : from - 1);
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
            } else if (column == Schema::rowVersion()) {
                if (v.typeId() != QMetaType::LongLong) return false;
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
               std::binary_search(refused_.begin(), refused_.end(), rowid) ||
               adopted_.contains(rowid);
    }

    // Whether every row of a tree fits this table (a tree with no rows fits any).
    bool fitsAll(const std::vector<SalvagePages::Row>& rows) const {
        return std::all_of(rows.begin(), rows.end(),
                           [this](const SalvagePages::Row& row) { return fits(row); });
    }

    // A row found on a page no tree reaches, which fits this table only.
    void adopt(const SalvagePages::Row& row) {
        QVariantList values;
        for (const QString& f : from_.fields)
            values << row.values[std::size_t(from_.stored.indexOf(f.toLower()))];
        count_.readable = true;
        adopted_.insert(row.rowid);
        insertRow(row.rowid, values,
                  versioned_ ? row.values[std::size_t(from_.stored.indexOf(Schema::rowVersion()))]
                             : QVariant());
    }

    // The rows named by the indexes that were not read, counted once every row is in.
    Salvage::TableCount finish(Connection& source) {
        std::sort(recovered_.begin(), recovered_.end());
        std::sort(refused_.begin(), refused_.end());
        countUnreadable(source);
        return count_;
    }

private:
    // Copies the rows from `from` on; true when the table ended, false at a failure, or at a row
    // number below `from` or not above the last one taken (cells out of order on a damaged page).
    bool readFrom(qint64 from) {
        rows_->reset();
        rows_->bind(1, from);
        try {
            while (rows_->step()) {
                const qint64 rowid = rows_->int64(0);
                if (rowid < from || (taken_ && rowid <= passed_)) {
                    count_.readable = true;
                    rows_->reset();
                    return false;
                }
                passed_ = rowid;
                taken_ = true;
                count_.readable = true;
                copyRow(*rows_);
            }
            count_.readable = true;
            return true;
        } catch (const EngineError&) {
            stopIfAsked();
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
            stopIfAsked();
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
        if (whole_ && !std::binary_search(whole_->begin(), whole_->end(), row.int64(0))) return;
        QVariantList values;
        const int fields = row.columnCount() - (versioned_ ? 1 : 0);
        for (int c = 1; c < fields; ++c) values << row.value(c);
        insertRow(row.int64(0), values, versioned_ ? row.value(fields) : QVariant());
    }

    void insertRow(qint64 rowid, const QVariantList& values, const QVariant& version) {
        insert_->reset();
        insert_->bind(1, rowid);
        for (int c = 0; c < values.size(); ++c) insert_->bind(c + 2, values[c]);
        const QVariantList keys = keys_.values(values);
        for (int k = 0; k < keys.size(); ++k) insert_->bind(int(values.size()) + 2 + k, keys[k]);
        if (versioned_) insert_->bind(int(values.size() + keys.size()) + 2, version.toLongLong());
        try {
            insert_->step();
            recovered_.push_back(rowid);
            ++count_.recovered;
        } catch (const EngineError&) {
            stopIfAsked();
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
                stopIfAsked();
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
    bool versioned_ = false;
    std::unique_ptr<Statement> rows_;
    std::unique_ptr<Statement> probe_;
    std::unique_ptr<Statement> insert_;
    std::vector<qint64> recovered_;  // in ascending order once sorted
    std::vector<qint64> refused_;
    std::optional<std::vector<qint64>> whole_;
    std::unordered_set<qint64> adopted_;                  // rows taken from the pages, in no order
    qint64 passed_ = std::numeric_limits<qint64>::min();  // the highest row number taken
    bool taken_ = false;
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
        stopIfAsked();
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

std::vector<qint64> wholeRows(const QString& path, qint64 root) {
    std::vector<qint64> rowids;
    for (const SalvagePages::Row& row : SalvagePages::treeRows(path, root))
        rowids.push_back(row.rowid);
    return rowids;
}

qint64 pageCount(Connection& source) {
    try {
        auto count = source.prepare(QStringLiteral("PRAGMA page_count"));
        return count->step() ? count->int64(0) : 0;
    } catch (const EngineError&) {
        stopIfAsked();
        return 0;
    }
}

// The tables of the layout in its order, each with the tree of the damaged file that holds its
// rows: the tree the surviving entries of the file's layout name, else, taking the unnamed trees
// by root page (the order in which the layout's statements made them), the first table after the
// one before whose fields every row of the tree fits.
std::vector<int> tablesOfTrees(const SalvagePages::Layout& pages,
                               const std::vector<std::unique_ptr<TableCopy>>& copies) {
    const auto& tables = Schema::tables();
    std::vector<int> tableOf(pages.trees.size(), -1);
    std::vector<bool> assigned(tables.size(), false);
    for (std::size_t t = 0; t < pages.trees.size(); ++t)
        for (const SalvagePages::Row& entry : pages.entries)
            for (std::size_t i = 0; i < tables.size(); ++i)
                if (entry.values[0].toString() == QLatin1String("table") &&
                    entry.values[1].toString().compare(tables[i].name, Qt::CaseInsensitive) == 0 &&
                    entry.values[3].toLongLong() == pages.trees[t].root && !assigned[i]) {
                    tableOf[t] = int(i);
                    assigned[i] = true;
                }
    int last = -1;
    for (std::size_t t = 0; t < pages.trees.size(); ++t) {
        if (tableOf[t] >= 0) {
            last = tableOf[t];
            continue;
        }
        for (std::size_t i = std::size_t(last + 1); i < tables.size(); ++i)
            if (!assigned[i] && copies[i]->fitsAll(pages.trees[t].rows)) {
                tableOf[t] = int(i);
                assigned[i] = true;
                last = int(i);
                break;
            }
    }
    return tableOf;
}

}  // namespace

std::vector<Salvage::TableCount> Salvage::fromPages(const QString& path, const QString& target) {
    const SalvagePages::Layout pages = SalvagePages::unreadLayout(path);
    DatabaseFile::create(target);
    std::vector<TableCount> counts;
    Connection into = RegisterOpener::open(target);
    into.file()->setTriggers(false);  // the rows come over as they were, trail and all
    into.transaction([&] {
        // The new file holds the layout the pages are read by.
        std::vector<std::unique_ptr<TableCopy>> copies;
        for (const TableDef& table : Schema::tables())
            copies.push_back(
                std::make_unique<TableCopy>(into, into, *sourceTable(into, table), table));
        const std::vector<int> tableOf = tablesOfTrees(pages, copies);
        for (std::size_t t = 0; t < pages.trees.size(); ++t) {
            if (tableOf[t] < 0) continue;
            TableCopy& copy = *copies[std::size_t(tableOf[t])];
            for (const SalvagePages::Row& row : pages.trees[t].rows)
                if (copy.fits(row) && !copy.holds(row.rowid)) copy.adopt(row);
        }
        for (const auto& copy : copies) counts.push_back(copy->finish(into));
    });
    return counts;
}

std::vector<Salvage::TableCount> Salvage::copy(Connection& source, const QString& target,
                                               const TableDone& tableDone) {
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
                // The page reader reads the file alone: where a write-ahead log holds newer
                // pages, the rows are taken as the engine reads them.
                const bool logged = QFileInfo(source.path() + QStringLiteral("-wal")).size() > 0;
                const qint64 pages = pageCount(source);
                for (const TableDef& table : Schema::tables()) {
                    std::optional<SourceTable> from;
                    try {
                        from = sourceTable(source, table);
                    } catch (const EngineError&) {
                        stopIfAsked();
                    }
                    if (!from) {
                        copyOf.push_back(-1);
                        continue;
                    }
                    copies.push_back(std::make_unique<TableCopy>(source, into, *from, table));
                    copyOf.push_back(int(copies.size()) - 1);
                    if (!logged) copies.back()->keepOnly(wholeRows(source.path(), from->root));
                    failed = copies.back()->run(pages) || failed;
                    if (tableDone) tableDone();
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
