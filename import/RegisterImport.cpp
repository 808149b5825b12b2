#include "import/RegisterImport.h"

#include <QDir>
#include <QFile>
#include <memory>

#include "import/JetFile.h"
#include "import/JetTable.h"
#include "import/QuietStderr.h"
#include "import/RowRules.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"

namespace ostrel::import {

namespace {

using store::EngineError;

constexpr qint64 ProgressStep = 8192;
// The page cache of the one long write of every row (256 MiB).
constexpr qint64 CacheKibibytes = 262144;

struct Source {
    const store::TableDef* def;
    std::unique_ptr<JetTable> table;
};

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// The row's fields, then the order keys the register keeps beside them.
QString insertText(const store::TableDef& table, const QStringList& fields) {
    QStringList names;
    QStringList marks;
    for (const QString& f : fields + store::RowKeys(table, fields).columns()) {
        names << quoted(f);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table.name), names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

void writeReport(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        if (file.isOpen()) file.remove();
        throw EngineError(
            store::errors::IoError,
            QStringLiteral("Couldn't write the report %1 (%2).").arg(path, file.errorString()));
    }
}

void importTable(store::Connection& db, Source& source, ImportReport& report, qint64& done,
                 qint64 total, const RegisterImport::Progress& progress) {
    RowRules rules(*source.def, *source.table);
    for (const QString& f : rules.missingFields())
        report.missingFields << source.def->name + '.' + f;
    if (rules.fields().isEmpty()) return;
    auto insert = db.prepare(insertText(*source.def, rules.fields()));
    const store::RowKeys keys(*source.def, rules.fields());
    QVariantList values;
    qint64 row = 0;
    while (source.table->next()) {
        ++row;
        if (++done % ProgressStep == 0 && progress) progress(done, total);
        if (!rules.convert(*source.table, row, values, report.refusals)) {
            ++report.refusedRows;
            continue;
        }
        try {
            insert->bindAll(values + keys.values(values));
            insert->step();
            insert->reset();
        } catch (const EngineError& e) {
            // A rule of the register beyond those checked above: the row is refused whole.
            insert->reset();
            report.refusals.push_back({source.def->name, row, QString(), QString(), e.text()});
            ++report.refusedRows;
            continue;
        }
        rules.accept(values, row);
        ++report.imported;
    }
}

}  // namespace

bool RegisterImport::isJetFile(const QString& path) {
    return JetFile::hasJetHeader(path);
}

ImportReport RegisterImport::run(const QString& jetPath, const QString& folder,
                                 const Progress& shown) {
    // The library's own words on the rows it reads stay out of sight; the progress is shown.
    QuietStderr quiet;
    const Progress progress =
        shown
            ? Progress([&](qint64 done, qint64 total) { quiet.aside([&] { shown(done, total); }); })
            : Progress();
    JetFile jet(jetPath);
    std::vector<Source> sources;
    ImportReport report;
    report.source = jetPath;
    qint64 total = 0;
    for (const store::TableDef& def : store::Schema::baseTables()) {
        auto table = jet.table(def.name);
        if (!table) {
            report.missingTables << def.name;
            continue;
        }
        total += table->rowCount();
        sources.push_back({&def, std::move(table)});
    }
    if (sources.empty())
        throw EngineError(store::errors::NotADatabase,
                          QStringLiteral("The file %1 is not a register of this system: it holds "
                                         "none of the register's tables.")
                              .arg(QDir::toNativeSeparators(jetPath)));

    if (!QDir().mkpath(folder))
        throw EngineError(store::errors::IoError,
                          QStringLiteral("Couldn't make the folder %1.").arg(folder));
    const QString registerPath = QDir(folder).filePath(store::DatabaseFile::fileName());
    const QString reportPath = QDir(folder).filePath(ImportReport::fileName());
    if (QFile::exists(reportPath))
        throw EngineError(store::errors::DatabaseExists,
                          QStringLiteral("The report %1 already exists.").arg(reportPath));
    report.registerPath = registerPath;
    store::DatabaseFile::create(registerPath);
    try {
        {
            store::Connection db = store::RegisterOpener::open(registerPath);
            const QString cache = db.dialect().pageCache(CacheKibibytes);
            if (!cache.isEmpty()) db.executeScript(cache);
            qint64 done = 0;
            db.transaction([&] {
                for (Source& s : sources) importTable(db, s, report, done, total, progress);
            });
            if (progress) progress(total, total);
        }
        writeReport(reportPath, report.text());
    } catch (...) {
        QFile::remove(registerPath);
        throw;
    }
    return report;
}

}  // namespace ostrel::import
