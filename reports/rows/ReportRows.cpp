#include "reports/rows/ReportRows.h"

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/rows/SortedRows.h"
#include "reports/rows/SqliteReading.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"

namespace ostrel::reports {

using store::EngineError;

struct ReportRows::Prepared {
    store::SqlQuery query;
    std::unique_ptr<store::Statement> statement;
    std::shared_ptr<const QStringList> names;
    std::vector<bool> isDate;
    ReportRow row;  // the current row
    // The stored text behind each value of the current row, while it is text: a value the next
    // row repeats is kept as it is, neither decoded nor formatted again.
    std::vector<QByteArray> stored;
    std::vector<bool> isStored;
    // The rows of a window read in the table's order, sorted before they are handed over.
    std::unique_ptr<SortedRows> sorted;
    std::vector<QByteArrayView> sortedValues;
};

namespace {

// Up to this much of a file is mapped into memory for a report.
constexpr qint64 MappedBytes = qint64(1) << 30;

void addField(QStringList& fields, const QString& field) {
    if (!fields.contains(field, Qt::CaseInsensitive)) fields << field;
}

QString bracketed(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << QLatin1Char('[') + n + QLatin1Char(']');
    return out.join(QLatin1Char(','));
}

// A name the definition uses must be a field of its table: the refusal names the line.
void checkField(const ReportDefinition& def, const QString& table, const QString& field, int line) {
    const store::TableDef* t = store::Schema::table(table);
    if (t && t->field(field)) return;
    throw ReportFailure(status::QueryRefused,
                        QStringLiteral("Error in report file \"%1\" at line %2: the database "
                                       "has no field \"%3\" in the table %4.")
                            .arg(def.path)
                            .arg(line)
                            .arg(field, table));
}

void checkTable(const ReportDefinition& def, const ReportDefinition::Source& source) {
    if (store::Schema::table(source.table)) return;
    throw ReportFailure(status::QueryRefused,
                        QStringLiteral("Error in report file \"%1\" at line %2: the database "
                                       "has no table \"%3\".")
                            .arg(def.path)
                            .arg(source.line)
                            .arg(source.table));
}

QString quotedName(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Every link value of the detail table that no main row has, in the order of the detail
// table's index on it, compared as the detail rows are found by it. One statement for the
// whole walk: the main table's values are gathered once, not looked up one by one.
QString unmatchedLinks(const ReportDefinition::Source& detail, const ReportDefinition::Source& main,
                       const QString& link) {
    const store::TableDef* detailTable = store::Schema::table(detail.table);
    const store::TableDef* mainTable = store::Schema::table(main.table);
    // Matched as the detail rows are found: by the fields' folded keys.
    const QString detailLink = quotedName(detailTable->field(link)->name);
    const QString detailKey = quotedName(store::Schema::orderColumn(detailTable->name, link));
    const QString mainKey = quotedName(store::Schema::orderColumn(mainTable->name, link));
    return QStringLiteral(
               "SELECT %1 FROM %2 WHERE %3 NOT IN (SELECT %4 FROM %5 WHERE %4 IS NOT NULL) "
               "ORDER BY %3, %6")
        .arg(detailLink, quotedName(detailTable->name), detailKey, mainKey,
             quotedName(mainTable->name), quotedName(store::Schema::rowKey()));
}

QString windowText(const ReportDefinition::DateWindow& w, const QDate& today) {
    return QStringLiteral(" where [%1]%2datevalue(\"%3\")")
        .arg(w.field, w.onOrBefore ? QStringLiteral("<=") : QStringLiteral("="),
             store::ShortDate::format(today.addDays(w.days)));
}

}  // namespace

ReportRows::ReportRows(const ReportDefinition& definition, const QString& databasePath,
                       const QDate& today)
    : definition_(definition), databasePath_(databasePath) {
    writeTexts(checkedFields(), today);
    openReading();
    prepareAll();
}

// Every name the definition uses is checked against its table, and gathered as each table must
// give it: the main table the headings (and the lines when there is no detail table), the
// detail table the lines.
ReportRows::Fields ReportRows::checkedFields() const {
    const auto& def = definition_;
    checkTable(def, def.main);
    Fields fields;
    for (const auto& c : def.columns) {
        checkField(def, def.detail ? def.detail->table : def.main.table, c.field, c.line);
        addField(fields.lines, c.field);
    }
    for (const auto& f : def.fields) {
        checkField(def, def.main.table, f.field, f.line);
        addField(fields.lines, f.field);
    }
    for (const auto& g : def.groups) {
        checkField(def, def.main.table, g.field, g.line);
        addField(fields.main, g.field);
        for (const QString& f : ReportDefinition::headingFields(g.heading)) {
            checkField(def, def.main.table, f, g.line);
            addField(fields.main, f);
        }
    }
    for (const QString& s : def.main.sort) checkField(def, def.main.table, s, def.main.line);
    if (def.window) checkField(def, def.main.table, def.window->field, def.window->line);

    if (def.detail) {
        checkTable(def, *def.detail);
        checkField(def, def.main.table, def.link, def.detail->line);
        checkField(def, def.detail->table, def.link, def.detail->line);
        for (const QString& s : def.detail->sort)
            checkField(def, def.detail->table, s, def.detail->line);
        addField(fields.main, def.link);
    } else {
        for (const QString& f : fields.lines) addField(fields.main, f);
    }
    return fields;
}

void ReportRows::writeTexts(const Fields& fields, const QDate& today) {
    const auto& def = definition_;
    mainText_ = QStringLiteral("select %1 from [%2]").arg(bracketed(fields.main), def.main.table);
    if (def.window) mainText_ += windowText(*def.window, today);
    if (!def.main.sort.isEmpty())
        mainText_ += QStringLiteral(" order by ") + bracketed(def.main.sort);
    if (def.detail) {
        detailText_ = QStringLiteral("select %1 from [%2] where [%3]=?")
                          .arg(bracketed(fields.lines), def.detail->table, def.link);
        if (!def.detail->sort.isEmpty())
            detailText_ += QStringLiteral(" order by ") + bracketed(def.detail->sort);
    }
}

void ReportRows::openReading() {
    if (databasePath_.isEmpty())
        throw ReportFailure(status::DatabaseMissing,
                            QStringLiteral("No database file is set as the report's data source."));
    try {
        connection_ = std::make_unique<store::Connection>(
            store::RegisterOpener::open(databasePath_, store::Connection::Access::ReadOnly));
    } catch (const EngineError& e) {
        if (e.number() == store::errors::FileNotFound)
            throw ReportFailure(status::DatabaseMissing,
                                QStringLiteral("The database file \"%1\" was not found, so the "
                                               "report can't be produced.")
                                    .arg(databasePath_));
        throw ReportFailure(status::DatabaseError,
                            QStringLiteral("The database file \"%1\" can't be read for the "
                                           "report: %2")
                                .arg(databasePath_, e.text()));
    }
    // On a server the whole report reads one snapshot of the register, however long it takes and
    // whatever other users write meanwhile. A file is mapped: a report reads it from end to end,
    // and a sorted one fetches table rows in the order of an index, so mapping it spares a read
    // call per page and keeps the pages once read, where the page cache would drop and read them
    // again.
    const store::SqlDialect& dialect = connection_->dialect();
    const QString snapshot = dialect.snapshotReading();
    if (!snapshot.isEmpty()) connection_->executeScript(snapshot);
    const QString mapping = dialect.mappedReading(MappedBytes);
    if (!mapping.isEmpty()) {
        try {
            connection_->executeScript(mapping);
        } catch (const EngineError&) {
            // A file that can't be mapped is read as before.
        }
    }
}

void ReportRows::prepareAll() {
    const auto& def = definition_;
    main_ = std::make_unique<Prepared>(prepare(mainText_, def.main.line, true));
    if (def.detail) detail_ = std::make_unique<Prepared>(prepare(detailText_, def.detail->line));
    if (!def.detail || def.unmatchedHeading.isEmpty()) return;
    unmatchedText_ = unmatchedLinks(*def.detail, def.main, def.link);
    try {
        unmatched_ = connection_->prepare(unmatchedText_);
    } catch (const EngineError& e) {
        throw ReportFailure(status::QueryRefused,
                            QStringLiteral("Error in report file \"%1\" at line %2: the "
                                           "database refuses the report's query: %3")
                                .arg(def.path)
                                .arg(def.unmatchedLine)
                                .arg(e.text()));
    }
}

ReportRows::~ReportRows() {
    // Statements go before the handle they were prepared on.
    main_.reset();
    detail_.reset();
    unmatched_.reset();
    if (connection_) connection_->rollback();
}

ReportRows::Prepared ReportRows::prepare(const QString& text, int line, bool isMain) {
    Prepared p;
    try {
        p.query = store::SqlText::parse(text);
        SqliteReading::Main reading{p.query.statementText(connection_->dialect()), {}};
        if (isMain) {
            reading = SqliteReading::mainReading(*connection_, p.query);
            mainStatement_ = reading.statement;
        }
        p.statement = connection_->prepare(reading.statement);
        if (reading.sorted())
            p.sorted = std::make_unique<SortedRows>(int(p.query.resultFields().size()),
                                                    std::move(reading.sortKeys));
    } catch (const EngineError& e) {
        throw ReportFailure(status::QueryRefused,
                            QStringLiteral("Error in report file \"%1\" at line %2: the database "
                                           "refuses the report's query: %3")
                                .arg(definition_.path)
                                .arg(line)
                                .arg(e.text()));
    }
    const store::TableDef* table = store::Schema::table(p.query.table);
    QStringList names;
    for (const QString& f : p.query.resultFields()) {
        names << f;
        const store::FieldDef* field = table->field(f);
        p.isDate.push_back(field && field->kind == store::FieldKind::Date);
    }
    p.names = std::make_shared<const QStringList>(names);
    p.row = ReportRow(p.names);
    p.stored.resize(names.size());
    p.isStored.assign(names.size(), false);
    return p;
}

void ReportRows::setText(Prepared& p, int i, QByteArrayView bytes) const {
    QByteArray& stored = p.stored[i];
    if (p.isStored[i] && bytes == QByteArrayView(stored)) return;
    stored.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), stored.begin());
    p.isStored[i] = true;
    const QString text = QString::fromUtf8(bytes);
    p.row.set(i, p.isDate[i] ? shownDate(text) : text);
}

const ReportRow& ReportRows::read(Prepared& p) const {
    // One row per statement, filled afresh from each step: the visitor gets the values, nothing
    // is built or freed per row but the values that changed.
    ReportRow& row = p.row;
    for (int i = 0; i < p.names->size(); ++i) {
        const QByteArrayView bytes = p.statement->textBytes(i);
        if (!bytes.isNull()) {
            setText(p, i, bytes);
            continue;
        }
        p.isStored[i] = false;
        const QVariant v = p.statement->value(i);
        if (v.isNull())
            row.set(i, QString());
        else if (p.isDate[i])
            row.set(i, shownDate(v.toString()));
        else
            row.set(i, v.toString());
    }
    return row;
}

const ReportRow& ReportRows::readSorted(Prepared& p, std::size_t position) const {
    // A kept value that was not text is kept as the text it reads as, so it is printed alike.
    p.sorted->values(position, p.sortedValues);
    for (int i = 0; i < p.names->size(); ++i) {
        const QByteArrayView bytes = p.sortedValues[std::size_t(i)];
        if (!bytes.isNull()) {
            setText(p, i, bytes);
            continue;
        }
        p.isStored[i] = false;
        p.row.set(i, QString());
    }
    return p.row;
}

QString ReportRows::shownDate(const QString& iso) const {
    // Reports repeat the same few thousand dates over and over; formatting each one once keeps
    // the cost per row low. The cache is emptied when it grows past its bound.
    constexpr int Bound = 8192;
    auto it = dates_.constFind(iso);
    if (it != dates_.constEnd()) return *it;
    if (dates_.size() >= Bound) dates_.clear();
    const QDate d = store::ShortDate::fromIso(iso);
    const QString shown = d.isValid() ? store::ShortDate::format(d) : iso;
    dates_.insert(iso, shown);
    return shown;
}

void ReportRows::walk(const Visitor& each) {
    try {
        main_->statement->reset();
        main_->statement->bindAll(main_->query.boundValues());
        if (main_->sorted) {
            walkSorted(each);
        } else {
            while (main_->statement->step()) visitMain(read(*main_), each);
        }
        main_->statement->reset();
        if (unmatched_) walkUnmatched(each);
    } catch (const EngineError& e) {
        throw ReportFailure(status::DatabaseError,
                            QStringLiteral("The database file \"%1\" can't be read for the "
                                           "report: %2")
                                .arg(databasePath_, e.text()));
    }
}

void ReportRows::visitMain(const ReportRow& mainRow, const Visitor& each) {
    if (detail_)
        walkDetail(mainRow, each);
    else
        each(mainRow, mainRow);
}

void ReportRows::walkSorted(const Visitor& each) {
    // The window's rows are all read first, in the table's order, then handed over sorted; they
    // are let go when the walk ends, however it ends.
    SortedRows& kept = *main_->sorted;
    struct Release {
        SortedRows& rows;
        ~Release() { rows.clear(); }
    } release{kept};
    while (main_->statement->step()) kept.take(*main_->statement);
    main_->statement->reset();
    kept.sort();
    for (std::size_t i = 0; i < kept.size(); ++i) visitMain(readSorted(*main_, i), each);
}

void ReportRows::walkDetail(const ReportRow& main, const Visitor& each) {
    detail_->statement->reset();
    detail_->statement->bindAll(detail_->query.boundValues({main.text(definition_.link)}));
    while (detail_->statement->step()) each(main, read(*detail_));
    detail_->statement->reset();
}

void ReportRows::walkUnmatched(const Visitor& each) {
    // The link values no main row has come in order from the detail table's index; the detail
    // rows of each distinct one follow under a made-up main row.
    unmatched_->reset();
    QString previous;
    bool first = true;
    while (unmatched_->step()) {
        const QString link = unmatched_->value(0).toString();
        const QString folded = link.toCaseFolded();
        if (!first && folded == previous) continue;
        first = false;
        previous = folded;
        ReportRow main(main_->names);
        main.set(definition_.link, link);
        main.setUnmatched();
        walkDetail(main, each);
    }
    unmatched_->reset();
}

}  // namespace ostrel::reports
