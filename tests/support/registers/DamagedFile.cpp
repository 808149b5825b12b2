#include "tests/support/registers/DamagedFile.h"

#include <sqlite3.h>

#include <QFile>

#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"

namespace ostrel::test {

namespace {

// The leaf pages of `table` in its b-tree order, each with the number of its cells.
std::vector<std::pair<int, int>> leaves(const QString& path, const QString& table) {
    store::Connection db = store::RegisterOpener::open(path, store::Connection::Access::Inspect);
    auto st = db.prepare(
        "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path");
    st->bind(1, table);
    std::vector<std::pair<int, int>> pages;
    while (st->step()) pages.emplace_back(int(st->int64(0)), int(st->int64(1)));
    return pages;
}

// A page of `table` in the middle of its b-tree order, and the number of its cells; `after` pages
// further on in that order.
std::pair<int, int> middleLeaf(const QString& path, const QString& table, std::size_t after = 0) {
    const auto pages = leaves(path, table);
    return pages.size() / 2 + after >= pages.size() ? std::pair(0, 0)
                                                    : pages[pages.size() / 2 + after];
}

// The root page of ostreltable and the number of its rows.
std::pair<int, int> actionsRoot(const QString& path) {
    store::Connection db = store::RegisterOpener::open(path, store::Connection::Access::Inspect);
    auto root = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = 'ostreltable'");
    auto rows = db.prepare("SELECT count(*) FROM ostreltable");
    return {root->step() ? int(root->int64(0)) : 0, rows->step() ? int(rows->int64(0)) : 0};
}

// The pages of `table` of one type ("leaf", "internal"), in the order of the file.
std::vector<int> pagesOf(const QString& path, const QString& table, const QString& type) {
    store::Connection db = store::RegisterOpener::open(path, store::Connection::Access::Inspect);
    auto st =
        db.prepare("SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno");
    st->bindAll({table, type});
    std::vector<int> pages;
    while (st->step()) pages.push_back(int(st->int64(0)));
    return pages;
}

int pageSize(const QByteArray& bytes) {
    const int size = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    return size == 1 ? 65536 : size;
}

void overwrite(QByteArray& bytes, int page, char fill, bool pattern) {
    const int size = pageSize(bytes);
    for (int i = 0; i < size; ++i)
        bytes[qsizetype(page - 1) * size + i] = pattern ? char((i * 37 + 11) & 0xff) : fill;
}

// Puts the file in write-ahead mode and writes rows that stay in its -wal file.
int writeToLog(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "INSERT INTO grouptable (\"group\") VALUES ('In the log 1');"
                 "INSERT INTO grouptable (\"group\") VALUES ('In the log 2');"
                 "INSERT INTO grouptable (\"group\") VALUES ('In the log 3');",
                 nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return 3;
}

}  // namespace

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void addActions(const QString& path, int rows) {
    store::Connection db = store::RegisterOpener::open(path);
    db.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO ostreltable (item, actionreqd, period, nextdate, comments) "
        "SELECT printf('EQ-%05d', i), 'Calibrate', 'Monthly', '2026-03-01', "
        "printf('Comment on action %d', i) FROM n",
        {rows});
}

DamageDone damage(const QString& path, Damage how) {
    DamageDone done;
    if (how == Damage::WalWithLog) done.rowsInLog = writeToLog(path);
    std::pair<int, int> leaf{0, 0};
    if (how == Damage::OverwrittenPage || how == Damage::WalWithLog)
        leaf = middleLeaf(path, "ostreltable");
    else if (how == Damage::OverwrittenRoot)
        leaf = actionsRoot(path);
    else if (how == Damage::ZeroedIndexPage)
        leaf = middleLeaf(path, "ostreltable_itemindex");
    else if (how == Damage::CellsOutOfOrder)
        leaf = middleLeaf(path, "ostreltable");
    else if (how == Damage::CutMidPage)
        leaf.first = pagesOf(path, "ostreltable", "leaf").back();
    else if (how == Damage::ZeroedSchemaPage) {
        const std::vector<int> pages = pagesOf(path, "sqlite_schema", "leaf");
        leaf.first = pages.empty() ? 1 : pages[pages.size() / 2];
    }
    QByteArray bytes = bytesOf(path);
    switch (how) {
        case Damage::OverwrittenPage:
        case Damage::WalWithLog:
            overwrite(bytes, leaf.first, 0, true);
            done.lostRows = leaf.second;
            break;
        case Damage::OverwrittenRoot:
            overwrite(bytes, leaf.first, 0, true);
            done.lostRows = 0;  // every leaf below it is whole
            break;
        case Damage::ZeroedIndexPage:
            overwrite(bytes, leaf.first, 0, false);
            done.lostRows = 0;
            break;
        case Damage::Truncated:
            bytes.truncate(bytes.size() / 2 / pageSize(bytes) * pageSize(bytes));
            break;
        case Damage::ZeroLength:
            bytes.clear();
            break;
        case Damage::NotADatabase:
            bytes = QByteArray("Inventory of the workshop\r\nGauge blocks, micrometers\r\n")
                        .repeated(200);
            break;
        case Damage::CellsOutOfOrder: {
            // The cell pointers of the page, last first: its cells give their row numbers
            // backwards, the page's bytes otherwise as they were; the next page is overwritten,
            // so that a read fails just past them.
            const qsizetype at = qsizetype(leaf.first - 1) * pageSize(bytes);
            for (int low = 0, high = leaf.second - 1; low < high; ++low, --high)
                for (int b = 0; b < 2; ++b)
                    std::swap(bytes[at + 8 + 2 * low + b], bytes[at + 8 + 2 * high + b]);
            overwrite(bytes, middleLeaf(path, "ostreltable", 1).first, 0, true);
            break;
        }
        case Damage::CutMidPage:
            bytes.truncate(qsizetype(leaf.first - 1) * pageSize(bytes) + pageSize(bytes) / 2);
            break;
        case Damage::ZeroedSchemaPage:
            overwrite(bytes, leaf.first, 0, false);
            done.lostRows = 0;  // every table's pages are whole
            break;
        case Damage::OverwrittenSchemaRoot:
            for (int i = 100; i < pageSize(bytes); ++i) bytes[i] = char(0xFF);
            done.lostRows = 0;
            break;
        case Damage::PageSizeChanged:
            bytes[16] = 0x04;  // 1024 in place of 4096
            bytes[17] = 0x00;
            done.lostRows = 0;  // every page is whole
            break;
    }
    writeBytes(path, bytes);
    done.bytes = bytes;
    done.log = bytesOf(path + "-wal");
    return done;
}

bool crashMidTransaction(const QString& path) {
    // The file and its journal are copied while the transaction is open, then put back in place
    // of the file once the writer has rolled back and closed.
    const QString file = path + QStringLiteral(".crashed");
    const QString journal = path + QStringLiteral("-journal");
    {
        store::Connection writer = store::RegisterOpener::open(path);
        writer.executeScript(QStringLiteral("PRAGMA cache_size = 1"));
        writer.begin();
        writer.execute(QStringLiteral("update itemtable set description = 'UNCOMMITTED'"));
        writer.execute(QStringLiteral("update ostreltable set nextdate = '2099-01-01'"));
        writer.execute(QStringLiteral("delete from historytable"));
        const bool copied = QFile::copy(path, file) && QFile::copy(journal, file + "-journal");
        writer.rollback();
        if (!copied) return false;
    }
    return QFile::remove(path) && QFile::rename(file, path) &&
           QFile::rename(file + "-journal", journal);
}

}  // namespace ostrel::test
