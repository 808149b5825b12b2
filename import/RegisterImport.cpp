#include "import/RegisterImport.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <memory>

#include "import/ChildProcess.h"
#include "import/JetFile.h"
#include "import/JetTable.h"
#include "import/QuietStderr.h"
#include "import/RowRules.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/files/WholeFile.h"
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
    // The key columns come after the fields here, and importTable appends the key values after the
    // field values, so each mark meets its own value.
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
        // NewOnly makes the open fail when the report exists, and the file is then not open: only
        // a report begun by this call is removed.
        if (file.isOpen()) file.remove();
        throw EngineError(
            store::errors::IoError,
            QStringLiteral("Couldn't write the report %1 (%2).").arg(path, file.errorString()));
    }
}

// Whether an error of an insert refuses the row (a rule of the register), not the import.
bool isRowRefusal(const EngineError& e) {
    switch (e.number()) {
        case store::errors::DiskFull:
        case store::errors::IoError:
        case store::errors::Locked:
        case store::errors::ReadOnly:
        case store::errors::DatabaseDamaged:
        case store::errors::FileNotFound:
        case store::errors::NotADatabase:
            return false;
        default:
            return true;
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
            insert->reset();
            // A full disk, a fault of the file: the import as a whole fails, in its own words.
            if (!isRowRefusal(e)) throw;
            // A rule of the register beyond those checked above: the row is refused whole.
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

namespace {

// The import itself, in the child process: the register is written under `partial`.
ImportReport importHere(const QString& jetPath, const QString& folder, const QString& partial,
                        const RegisterImport::Progress& progress) {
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
    if (QFile::exists(registerPath))
        throw EngineError(store::errors::DatabaseExists,
                          QStringLiteral("The database file %1 already exists.").arg(registerPath));
    // The new register is written under a name of its own and takes its name only when every row
    // is in: an import cut off (killed, a full disk) leaves no register under the name.
    QFile::remove(partial);
    store::DatabaseFile::create(partial);
    bool reported = false;
    try {
        {
            store::Connection db = store::RegisterOpener::open(partial);
            const QString cache = db.dialect().pageCache(CacheKibibytes);
            if (!cache.isEmpty()) db.executeScript(cache);
            qint64 done = 0;
            db.transaction([&] {
                for (Source& s : sources) importTable(db, s, report, done, total, progress);
            });
            if (progress) progress(total, total);
        }
        writeReport(reportPath, report.text());
        reported = true;
        store::WholeFile::name(partial, registerPath);
    } catch (const EngineError& e) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        if (reported) QFile::remove(reportPath);
        // The user knows the register by its own name, not by the one it has while written.
        throw EngineError(e.number(), QString(e.text()).replace(partial, registerPath));
    }
    return report;
}

QByteArray progressMessage(qint64 done, qint64 total) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << done << total;
    return bytes;
}

// The child's last message: 'R' and the report, or 'E' and the error it ended with.
QByteArray reportMessage(const ImportReport& r) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint8('R') << r.source << r.registerPath << r.imported << r.refusedRows
        << r.missingTables << r.missingFields << qint64(r.refusals.size());
    for (const Refusal& f : r.refusals) out << f.table << f.row << f.field << f.value << f.reason;
    return bytes;
}

QByteArray errorMessage(const EngineError& e) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << qint8('E') << qint32(e.number()) << e.text();
    return bytes;
}

ImportReport reportOf(const QByteArray& bytes) {
    QDataStream in(bytes);
    qint8 kind = 0;
    in >> kind;
    if (kind == 'E') {
        qint32 number = 0;
        QString text;
        in >> number >> text;
        throw EngineError(number, text);
    }
    ImportReport r;
    qint64 refusals = 0;
    in >> r.source >> r.registerPath >> r.imported >> r.refusedRows >> r.missingTables >>
        r.missingFields >> refusals;
    for (qint64 i = 0; i < refusals && in.status() == QDataStream::Ok; ++i) {
        Refusal f;
        in >> f.table >> f.row >> f.field >> f.value >> f.reason;
        r.refusals.push_back(f);
    }
    return r;
}

}  // namespace

ImportReport RegisterImport::run(const QString& jetPath, const QString& folder,
                                 const Progress& shown) {
    // The library's own words on the rows it reads stay out of sight; the progress is shown.
    QuietStderr quiet;
    const Progress progress =
        shown
            ? Progress([&](qint64 done, qint64 total) { quiet.aside([&] { shown(done, total); }); })
            : Progress();
    // The old file is read in a child process: a damaged file that crashes the Jet library
    // takes down the child alone, and what it left is removed.
    const QString registerPath = QDir(folder).filePath(store::DatabaseFile::fileName());
    const QString reportPath = QDir(folder).filePath(ImportReport::fileName());
    const QString partial = store::WholeFile::partialName(registerPath);
    const bool reportBefore = QFile::exists(reportPath);
    const auto last = ChildProcess::run(
        [&](const ChildProcess::Tell& tell) {
            try {
                return reportMessage(importHere(
                    jetPath, folder, partial,
                    [&](qint64 done, qint64 total) { tell(progressMessage(done, total)); }));
            } catch (const EngineError& e) {
                return errorMessage(e);
            }
        },
        [&](const QByteArray& message) {
            qint64 done = 0, total = 0;
            QDataStream(message) >> done >> total;
            if (progress) progress(done, total);
        });
    if (!last) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        if (!reportBefore && !QFile::exists(registerPath)) QFile::remove(reportPath);
        throw EngineError(store::errors::DatabaseDamaged,
                          QStringLiteral("The old file %1 is damaged and could not be read.")
                              .arg(QDir::toNativeSeparators(jetPath)));
    }
    return reportOf(*last);
}

}  // namespace ostrel::import
