/*
 * Opens a Jet file through mdbtools and finds its user tables in the catalog, which the
 * constructor reads once. tableNames() and table() both walk that catalog in memory; table() also
 * reads the column definitions and hands the result to a JetTable. The library handle stays owned
 * here while each JetTable gets the same pointer, so the tables must be destroyed before the
 * JetFile.
 */
#include "import/JetFile.h"

#include <mdbtools.h>

#include <QFileInfo>

#include "import/JetTable.h"
#include "import/QuietStderr.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"

namespace ostrel::import {

namespace {

// The longest text or memo read whole; the library cuts a longer one at this size.
constexpr size_t BindSize = 1 << 20;

MdbHandle* handle(void* mdb) {
    return static_cast<MdbHandle*>(mdb);
}

}  // namespace

// With BindSize at 1,048,576 this gives 1,048,575 bytes, the figure RowRules quotes when it
// refuses a text that may be cut.
qint64 JetTable::longestText() {
    return qint64(BindSize) - 1;
}

JetFile::JetFile(const QString& path) : path_(path) {
    // A folder fails this test too, so it is reported as not found.
    if (!QFileInfo(path).isFile())
        throw store::EngineError(store::errors::FileNotFound,
                                 QStringLiteral("The file %1 was not found.").arg(path));
    // Only a file that starts as a Jet file is handed to the library.
    const QuietStderr quiet;
    MdbHandle* mdb =
        hasJetHeader(path) ? mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS) : nullptr;
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
        // The destructor doesn't run when a constructor throws, so the handle has to be closed
        // here.
        if (mdb) mdb_close(mdb);
        throw store::EngineError(
            store::errors::NotADatabase,
            QStringLiteral("The file %1 is not a Jet database file.").arg(path));
    }
    mdb_set_bind_size(mdb, BindSize);
    mdb_set_date_fmt(mdb, "%Y-%m-%d");
    mdb_ = mdb;
}

JetFile::~JetFile() {
    const QuietStderr quiet;
    mdb_close(handle(mdb_));
}

bool JetFile::hasJetHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(32);
    // The signature is the 15 bytes from offset 4; a file shorter than 32 bytes fails on its size.
    return head.size() == 32 && head.mid(4, 15) == "Standard Jet DB";
}

QStringList JetFile::tableNames() const {
    QStringList names;
    MdbHandle* mdb = handle(mdb_);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

std::unique_ptr<JetTable> JetFile::table(const QString& name) const {
    MdbHandle* mdb = handle(mdb_);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry) ||
            QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QuietStderr quiet;
        MdbTableDef* table = mdb_read_table(entry);
        if (!table || !mdb_read_columns(table)) {
            // No JetTable owns the definition yet, so it is freed before the throw.
            if (table) mdb_free_tabledef(table);
            throw store::EngineError(
                store::errors::DatabaseDamaged,
                QStringLiteral("The table %1 of %2 can't be read.").arg(name, path_));
        }
        return std::make_unique<JetTable>(mdb, table);
    }
    // A missing table is no error here: the import lists it in the report and goes on.
    return nullptr;
}

}  // namespace ostrel::import
