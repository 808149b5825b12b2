#include "store/records/SourceSetUp.h"

#include <QtGlobal>
#include <cmath>

#include "store/files/NetworkFile.h"
#include "store/reading/SqlText.h"
#include "store/records/SharedConnection.h"

namespace ostrel::store {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The last choice between walking the order's index and sorting the matching rows, for a source
// and the values it was made for on one register. Both give the same rows in the same order, so
// a choice is reused for some refreshes before the rows are counted again: by any control on the
// register, in this window or one opened later. A choice made before another program changed
// the rows can only cost time, never change what is read.
struct SortChoice {
    QString databaseName;
    QString source;
    QVariantList values;
    bool sorted = false;
    int uses = 0;  // none: not counted yet
};

SortChoice& sortChoiceFor(const QString& databaseName, const QString& source,
                          const QVariantList& values) {
    constexpr std::size_t Kept = 8;
    thread_local std::vector<SortChoice> choices;
    for (SortChoice& c : choices)
        if (c.databaseName == databaseName && c.source == source && c.values == values) return c;
    if (choices.size() >= Kept) choices.erase(choices.begin());
    choices.push_back({databaseName, source, values});
    return choices.back();
}

}  // namespace

void SourceSetUp::open() {
    ++s.openings;
    s.pages.reset();
    spareKeyset();
    if (!s.connection || s.connection->path() != s.databaseName) {
        closeQuietly();
        SharedConnection::Handle shared = SharedConnection::open(s.databaseName);
        s.connection = std::move(shared.connection);
        NetworkFile::opened(s.databaseName);
        notices.listen(std::move(shared.notice));
    }
    try {
        if (s.mode == DataControl::Mode::Table)
            setUpTable();
        else
            setUpQuery();
    } catch (...) {
        closeQuietly();
        throw;
    }
}

void SourceSetUp::setUpTable() {
    const QString tableName = SqlText::tableName(s.source);
    s.table = tableName.isEmpty() ? nullptr : Schema::table(tableName);
    if (!s.table)
        throw EngineError(errors::TableNotFound,
                          QStringLiteral("The record source '%1' names no table.").arg(s.source));
    s.fields.clear();
    for (const FieldDef& f : s.table->fields) s.fields << f.name;
    QStringList order;
    if (!s.indexName.isEmpty()) {
        const IndexDef* index = s.table->index(s.indexName);
        if (!index)
            s.indexName.clear();
        else
            order << index->field;
    }
    s.keyFields = order;
    makeKeyset(order, QString(), {}, false, false);
}

void SourceSetUp::setUpQuery() {
    const QString tableName = SqlText::tableName(s.source);
    const SqlQuery query = tableName.isEmpty() ? SqlText::parse(s.source)
                                               : SqlText::parse("select * from " + tableName);
    s.table = Schema::table(query.table);
    s.fields = query.resultFields();
    QString condition;
    QVariantList conditionValues;
    QStringList order = query.orderBy;
    s.keyFields = order;
    if (query.where) {
        const auto& w = *query.where;
        condition = query.conditionText();
        conditionValues = query.boundValues(s.parameters);
        // Without an order of its own the rows come in the order of the condition's field (by
        // rowid among equal values), which lets its index serve every page.
        if (order.isEmpty()) order << w.field;
        s.keyFields << w.field;
    }
    // A key field that may hold NULL can't bound a keyset page; the condition's own field can't
    // be NULL in a row that meets it.
    bool byOffset = false;
    for (const QString& f : order)
        if (Schema::mayBeEmpty(*s.table->field(f)) &&
            !(query.where && sameName(query.where->field, f)))
            byOffset = true;
    makeKeyset(order, condition, conditionValues, byOffset, false);
    // Rows on or before a date in the order of another field: walking that field's index and
    // skipping the rows that don't meet the condition costs, per page, about the table's size
    // over the number of rows that meet it; finding them by the condition's index and sorting
    // costs that number. The cheaper is taken, by a count that stops at the break-even point.
    if (query.where && query.where->compare == SqlQuery::Compare::OnOrBefore && !byOffset &&
        !sameName(order.front(), query.where->field)) {
        constexpr int ReusedFor = 16;
        SortChoice& choice = sortChoiceFor(s.databaseName, s.source, conditionValues);
        if (choice.uses == 0 || choice.uses >= ReusedFor) {
            const qint64 breakEven = qMax<qint64>(
                ResultPages::PageSize, qint64(16 * std::sqrt(double(s.keyset->lastRowid()))));
            choice.sorted = !s.keyset->hasAtLeast(breakEven);
            choice.uses = 0;
        }
        ++choice.uses;
        if (choice.sorted) makeKeyset(order, condition, conditionValues, byOffset, true);
    }
    s.pages = std::make_unique<ResultPages>(*s.keyset, s.firstRows);
}

void SourceSetUp::reorder(const TableDef& table) {
    QStringList order;
    if (!s.indexName.isEmpty()) order << table.index(s.indexName)->field;
    s.keyFields = order;
    makeKeyset(order, QString(), {}, false, false);
    const auto rekey = [&](std::optional<ResultRow>& row) {
        if (!row) return;
        row->key.clear();
        for (const QString& f : order)
            row->key.append(s.keyset->keyOf(f, row->values.value(s.fieldIndex(f))));
    };
    rekey(s.current);
    rekey(s.gapRow);
}

void SourceSetUp::makeKeyset(const QStringList& orderFields, const QString& condition,
                             const QVariantList& conditionValues, bool byOffset, bool sortMatches) {
    s.pages.reset();
    spareKeyset();
    KeysetQuery::Source wanted{s.table->name,   s.fields, orderFields, condition,
                               conditionValues, byOffset, sortMatches};
    for (const DerivedColumn& d : s.derived) wanted.derived << d.expression;
    for (auto it = spareKeysets.begin(); it != spareKeysets.end(); ++it)
        if ((*it)->sameStatements(wanted)) {
            s.keyset = std::move(*it);
            spareKeysets.erase(it);
            s.keyset->setConditionValues(conditionValues);
            return;
        }
    s.keyset = std::make_unique<KeysetQuery>(*s.connection, std::move(wanted));
}

// The current keyset goes to the spares (the oldest spare is let go when there are enough).
void SourceSetUp::spareKeyset() {
    if (!s.keyset) return;
    constexpr size_t MaxSpares = 4;
    if (spareKeysets.size() >= MaxSpares) spareKeysets.erase(spareKeysets.begin());
    spareKeysets.push_back(std::move(s.keyset));
}

void SourceSetUp::closeQuietly() {
    notices.stopListening();
    s.pages.reset();
    s.keyset.reset();
    spareKeysets.clear();
    s.connection.reset();
    s.current.reset();
    s.gapRow.reset();
    s.at = At::Eof;
    s.eof = s.bof = true;
    s.position = -1;
    s.cells.reset();
    s.pending.drop();
}

}  // namespace ostrel::store
