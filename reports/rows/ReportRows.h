#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "reports/definition/ReportDefinition.h"
#include "reports/rows/ReportRow.h"
#include "store/reading/SqlText.h"

namespace ostrel::store {
class Connection;
class Statement;
}  // namespace ostrel::store

namespace ostrel::reports {

// The rows of one report, read from the database file on a read-only handle, one at a time
// straight from the statement: nothing but the current row is kept, but for a date window that
// holds most of a table, whose rows are read in the table's order and kept to be sorted. The
// queries are written in the engine's SQL texts and go through its parser, so a report can ask for
// no more than a form can; the handle then chooses how to run them (SqliteReading), and the link
// values no main row has are found by one statement of its own. Throws ReportFailure: QueryRefused,
// DatabaseMissing, DatabaseError.
class ReportRows {
public:
    ReportRows(const ReportDefinition& definition, const QString& databasePath, const QDate& today);
    ~ReportRows();
    ReportRows(const ReportRows&) = delete;
    ReportRows& operator=(const ReportRows&) = delete;

    // The SQL texts the report hands to the engine (main, and detail when there is one).
    QString mainText() const { return mainText_; }
    QString detailText() const { return detailText_; }
    // The statement that finds the link values no main row has (empty when the report lists
    // none), as the engine runs it.
    QString unmatchedText() const { return unmatchedText_; }
    // The main query as the handle runs it (a window read in the table's order comes unsorted:
    // the report sorts it).
    QString mainStatement() const { return mainStatement_; }

    // Calls `each` for every printed line: the main row and the line's own row (the detail row,
    // or the main row again when the report has no detail table). When the definition lists
    // unmatched detail rows, they follow, in link order, each under a made-up main row.
    using Visitor = std::function<void(const ReportRow& main, const ReportRow& line)>;
    void walk(const Visitor& each);

private:
    struct Prepared;
    // The fields each query reads, in the order the definition first names them: the main
    // query's and the lines' (the detail query's, or the main one's again).
    struct Fields {
        QStringList main;
        QStringList lines;
    };
    // The constructor's steps: the definition checked, the SQL texts of its fields, the
    // read-only handle on the database as the report reads it, the statements.
    Fields checkedFields() const;
    void writeTexts(const Fields& fields, const QDate& today);
    void openReading();
    void prepareAll();
    Prepared prepare(const QString& text, int line, bool isMain = false);
    const ReportRow& read(Prepared& prepared) const;
    const ReportRow& readSorted(Prepared& prepared, std::size_t position) const;
    void setText(Prepared& prepared, int column, QByteArrayView bytes) const;
    void visitMain(const ReportRow& main, const Visitor& each);
    void walkSorted(const Visitor& each);
    void walkDetail(const ReportRow& main, const Visitor& each);
    void walkUnmatched(const Visitor& each);
    QString shownDate(const QString& iso) const;

    const ReportDefinition& definition_;
    QString databasePath_;
    QString mainText_;
    QString detailText_;
    QString unmatchedText_;
    QString mainStatement_;
    std::unique_ptr<store::Connection> connection_;
    std::unique_ptr<Prepared> main_;
    std::unique_ptr<Prepared> detail_;
    std::unique_ptr<store::Statement> unmatched_;  // the link values no main row has, in order
    mutable QHash<QString, QString> dates_;        // stored date -> as printed
};

}  // namespace ostrel::reports
