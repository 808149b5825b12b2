/*
 * Reads a SQLite database file as plain bytes and gives back the rows on its table leaf pages,
 * without the engine. PageFile checks the header and hands out whole pages; Scan walks the trees
 * over them and marks in seen_ the pages it has accounted for. Later steps depend on those marks:
 * known trees and the free list are walked first, and what is still unmarked then counts as cut
 * off. Cells go through cell and decode, which drop a row they can't read whole and go on.
 */
#include "store/repair/SalvagePages.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace ostrel::store {

namespace {

constexpr char TableLeaf = 0x0d;
constexpr char TableInterior = 0x05;
constexpr char IndexLeaf = 0x0a;
constexpr char IndexInterior = 0x02;

// No bound is checked here, so the caller must know that the bytes are there. Four bytes are the
// most the result holds; 0x10 0x00 at length 2 gives 4096.
quint32 bigEndian(const char* at, int length) {
    quint32 value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | uchar(at[i]);
    return value;
}

// A varint of the file format at `at`, reading no further than `end`; its length in `length`.
std::optional<quint64> varint(const char* at, const char* end, int& length) {
    // Each of the first eight bytes gives seven bits, its top bit saying whether another follows;
    // a ninth gives all eight, which makes 64. The bytes 0x81 0x00 give 1, then 1 * 128 + 0 = 128,
    // with length 2.
    quint64 value = 0;
    for (length = 1; length <= 9; ++length) {
        if (at + length > end) return std::nullopt;
        const uchar byte = uchar(at[length - 1]);
        if (length == 9) return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

class PageFile {
public:
    explicit PageFile(const QString& path) : file_(path) {}

    // Must succeed before a Scan is made, which sizes its marks by the page count set here. After
    // a failure pages_ is still 0, so page() gives nothing.
    bool open() {
        if (!file_.open(QIODevice::ReadOnly)) return false;
        const QByteArray header = file_.read(100);
        if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            return false;
        const quint32 size = bigEndian(header.constData() + 16, 2);
        // Two bytes can't hold 65536, so the format writes it as 1. A stored 0 fails the test for
        // 512 that follows.
        pageSize_ = size == 1 ? 65536 : int(size);
        if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) return false;
        // A page may keep some bytes at its end out of use. The payload sizes in cell() go by what
        // is left, the place of a page in the file by the full size.
        usable_ = pageSize_ - uchar(header[20]);
        // Texts are decoded as UTF-8, the encoding this system's files use.
        if (bigEndian(header.constData() + 56, 4) != 1 || usable_ < 480) return false;
        // The division drops a part page at the end: 10000 bytes in pages of 4096 count as 2
        // pages.
        pages_ = file_.size() / pageSize_;
        firstTrunk_ = bigEndian(header.constData() + 32, 4);
        return true;
    }

    qint64 pages() const { return pages_; }
    int usable() const { return usable_; }
    quint32 firstTrunk() const { return firstTrunk_; }

    // Page n (from 1) as bytes; empty when it lies outside the file.
    QByteArray page(qint64 n) {
        if (n < 1 || n > pages_ || !file_.seek((n - 1) * pageSize_)) return {};
        QByteArray bytes = file_.read(pageSize_);
        return bytes.size() == pageSize_ ? bytes : QByteArray();
    }

private:
    QFile file_;
    int pageSize_ = 0;
    int usable_ = 0;
    qint64 pages_ = 0;
    quint32 firstTrunk_ = 0;
};

class Scan {
public:
    // One place more than there are pages, so that a page number is its own index. The PageFile is
    // held by reference and must outlive the Scan.
    explicit Scan(PageFile& file) : file_(file), seen_(std::size_t(file.pages()) + 1, false) {}

    // Walks the tree from `root`, taking its pages as seen; when `keep`, the rows of its table leaf
    // pages are decoded and kept.
    void walkTree(qint64 root, bool keep = false) {
        // A stack of its own instead of recursion, so that a damaged tree can't use up the call
        // stack. take() lets a page in once, which ends a walk whose page numbers form a loop.
        std::vector<qint64> pending{root};
        while (!pending.empty()) {
            const qint64 n = pending.back();
            pending.pop_back();
            if (!take(n)) continue;
            const QByteArray bytes = file_.page(n);
            if (bytes.isEmpty()) continue;
            // Page 1 starts with the 100-byte file header and its page header comes after that;
            // the cell offsets still count from the start of the page.
            const int h = n == 1 ? 100 : 0;
            const char type = bytes[h];
            const bool interior = type == TableInterior || type == IndexInterior;
            if (!interior && type != TableLeaf && type != IndexLeaf) continue;
            const int headerSize = interior ? 12 : 8;
            const int cells = int(bigEndian(bytes.constData() + h + 3, 2));
            // A pointer list that would run past the page means a damaged count. The page stays
            // marked, but its children are not followed from here.
            if (h + headerSize + 2 * cells > bytes.size()) continue;
            if (interior) pending.push_back(bigEndian(bytes.constData() + h + 8, 4));
            for (int c = 0; c < cells; ++c) {
                const int at = int(bigEndian(bytes.constData() + h + headerSize + 2 * c, 2));
                if (at + 4 > bytes.size()) continue;
                if (interior) pending.push_back(bigEndian(bytes.constData() + at, 4));
                if (type == TableLeaf) cell(bytes, at, keep);
            }
        }
    }

    // The trunk and leaf pages of the free list: they hold what was deleted.
    void walkFreeList() {
        // take() refuses page 0, which ends the list, and a trunk it has had before, which ends a
        // list that loops.
        for (qint64 trunk = file_.firstTrunk(); take(trunk);) {
            const QByteArray bytes = file_.page(trunk);
            const qint64 leaves = bigEndian(bytes.constData() + 4, 4);
            for (qint64 i = 0; i < leaves && 8 + 4 * i + 4 <= bytes.size(); ++i)
                take(bigEndian(bytes.constData() + 8 + 4 * i, 4));
            trunk = bigEndian(bytes.constData(), 4);
        }
    }

    std::vector<SalvagePages::Row> takeRows() { return std::move(rows_); }

    // The table trees whose root no other page names, the tree of the layout (page 1) and the
    // free list left out, each with its rows: every page's type byte and children are read once.
    std::vector<SalvagePages::Tree> unnamedTrees() {
        // Two passes are needed because a child can stand before its parent in the file: an
        // unnamed page is known for a root only when the interior pages have all been looked at.
        std::vector<bool> named(seen_.size(), false);
        for (qint64 n = 1; n <= file_.pages(); ++n) {
            const QByteArray bytes = file_.page(n);
            const int h = n == 1 ? 100 : 0;
            if (bytes.isEmpty() || (bytes[h] != TableInterior && bytes[h] != IndexInterior))
                continue;
            const int cells = int(bigEndian(bytes.constData() + h + 3, 2));
            if (h + 12 + 2 * cells > bytes.size()) continue;
            const auto name = [&](qint64 child) {
                if (child > 0 && child < qint64(named.size())) named[std::size_t(child)] = true;
            };
            name(bigEndian(bytes.constData() + h + 8, 4));
            for (int c = 0; c < cells; ++c) {
                const int at = int(bigEndian(bytes.constData() + h + 12 + 2 * c, 2));
                if (at + 4 <= bytes.size()) name(bigEndian(bytes.constData() + at, 4));
            }
        }
        std::vector<SalvagePages::Tree> trees;
        for (qint64 n = 2; n <= file_.pages(); ++n) {
            // The marks of the layout's tree and the free list must be set by now, or their pages
            // would be taken for trees of tables.
            if (named[std::size_t(n)] || seen_[std::size_t(n)]) continue;
            const QByteArray bytes = file_.page(n);
            if (bytes.isEmpty() || (bytes[0] != TableLeaf && bytes[0] != TableInterior)) continue;
            walkTree(n, true);
            // rows_ has to be empty before each walk, or a tree would also get the rows gathered
            // before it.
            trees.push_back({n, std::move(rows_)});
            rows_.clear();
        }
        return trees;
    }

    // Comes after the walks of the known trees and the free list. The marks are tested page by
    // page, since cell() goes on marking overflow pages meanwhile. Rows come in page order, not by
    // row number.
    std::vector<SalvagePages::Row> looseRows() {
        for (qint64 n = 2; n <= file_.pages(); ++n) {
            if (seen_[std::size_t(n)]) continue;
            const QByteArray bytes = file_.page(n);
            if (bytes.isEmpty() || bytes[0] != TableLeaf) continue;
            const int cells = int(bigEndian(bytes.constData() + 3, 2));
            if (8 + 2 * cells > bytes.size()) continue;
            for (int c = 0; c < cells; ++c)
                cell(bytes, int(bigEndian(bytes.constData() + 8 + 2 * c, 2)), true);
        }
        return std::move(rows_);
    }

private:
    bool take(qint64 n) {
        if (n < 1 || n > file_.pages() || seen_[std::size_t(n)]) return false;
        seen_[std::size_t(n)] = true;
        return true;
    }

    // The cell of a table leaf page at `at`: its overflow pages are taken as seen, and when
    // `keep`, its row is decoded and kept.
    void cell(const QByteArray& bytes, int at, bool keep) {
        if (at >= bytes.size()) return;
        const char* end = bytes.constData() + bytes.size();
        const char* p = bytes.constData() + at;
        int length = 0;
        const auto size = varint(p, end, length);
        if (!size) return;
        p += length;
        const auto rowid = varint(p, end, length);
        if (!rowid) return;
        p += length;
        const qint64 u = file_.usable();
        // A payload longer than the whole file is no row's.
        if (*size > quint64(file_.pages() * u)) return;
        const qint64 payload = qint64(*size);
        // How much of the payload the page holds, as the file format has it.
        const qint64 x = u - 35;
        // With 4096 usable bytes x is 4061 and m is 489. A payload of 5000 gives k = 489 + 4511 %
        // 4092 = 908, so 908 bytes stay here and the other 4092 fill one overflow page. A payload
        // of 4500 gives k = 4500, more than x, so only 489 stay.
        const qint64 m = ((u - 12) * 32 / 255) - 23;
        const qint64 k = m + ((payload - m) % (u - 4));
        const qint64 local = payload <= x ? payload : (k <= x ? k : m);
        if (local + (payload > local ? 4 : 0) > end - p) return;
        QByteArray record(p, int(local));
        if (payload > local) {
            // An overflow page holds the number of the next one, then payload. The payload's
            // length ends the loop, so a chain that runs in a circle ends too; one that stops
            // short leads to page 0, and the row is dropped.
            for (qint64 next = bigEndian(p + local, 4); record.size() < payload;) {
                const QByteArray overflow = file_.page(next);
                if (overflow.isEmpty()) return;
                if (next < qint64(seen_.size())) seen_[std::size_t(next)] = true;
                record += overflow.mid(4, int(std::min<qint64>(u - 4, payload - record.size())));
                next = bigEndian(overflow.constData(), 4);
            }
        }
        // Tested only after the chain was followed: the overflow pages must be marked even when
        // the row isn't wanted.
        if (!keep) return;
        if (auto values = decode(record)) rows_.push_back({qint64(*rowid), std::move(*values)});
    }

    static std::optional<std::vector<QVariant>> decode(const QByteArray& record) {
        const char* begin = record.constData();
        const char* end = begin + record.size();
        int length = 0;
        const auto headerSize = varint(begin, end, length);
        // A record holds at least its header's own size: an empty one (a cell of zeros, as the
        // engine reads a page cut short) is no row's.
        if (!headerSize || qint64(*headerSize) < length || qint64(*headerSize) > record.size())
            return std::nullopt;
        const char* type = begin + length;
        // The header lists one type for each column and the body holds the values in the same
        // order, so both pointers move on together.
        const char* headerEnd = begin + *headerSize;
        const char* body = headerEnd;
        std::vector<QVariant> values;
        while (type < headerEnd) {
            const auto serial = varint(type, headerEnd, length);
            if (!serial) return std::nullopt;
            type += length;
            const quint64 t = *serial;
            static constexpr int intSizes[] = {0, 1, 2, 3, 4, 6, 8};
            // From 12 on the type carries the length, even for bytes and odd for text: 24 is 6
            // bytes, 25 a text of 6. Types 8 and 9 are the values 0 and 1 themselves and take no
            // room in the body.
            const qint64 bytes = t <= 6    ? intSizes[t]
                                 : t == 7  ? 8
                                 : t >= 12 ? qint64((t - 12) / 2)
                                           : 0;
            if (t == 10 || t == 11 || bytes > end - body) return std::nullopt;
            if (t == 0) {
                values.emplace_back();
            } else if (t <= 6) {
                // Starting from -1 when the top bit is set extends the sign: the single byte 0xFE
                // gives -256 | 254 = -2. The shift is done unsigned because the value may be
                // negative.
                qint64 v = (uchar(body[0]) & 0x80) ? -1 : 0;
                for (int i = 0; i < bytes; ++i) v = qint64(quint64(v) << 8) | uchar(body[i]);
                values.emplace_back(v);
            } else if (t == 7) {
                quint64 bits = 0;
                for (int i = 0; i < 8; ++i) bits = (bits << 8) | uchar(body[i]);
                double v = 0;
                std::memcpy(&v, &bits, sizeof v);
                values.emplace_back(v);
            } else if (t == 8 || t == 9) {
                values.emplace_back(qint64(t - 8));
            } else if (t % 2 == 0) {
                values.emplace_back(QByteArray(body, int(bytes)));
            } else {
                values.emplace_back(QString::fromUtf8(body, int(bytes)));
            }
            body += bytes;
        }
        return values;
    }

    PageFile& file_;
    std::vector<bool> seen_;
    std::vector<SalvagePages::Row> rows_;
};

}  // namespace

std::vector<SalvagePages::Row> SalvagePages::treeRows(const QString& path, qint64 root) {
    PageFile file(path);
    if (!file.open()) return {};
    Scan scan(file);
    scan.walkTree(root, true);
    std::vector<Row> rows = scan.takeRows();
    // The walk takes the last cell's child first and the right-most child last, so the rows arrive
    // out of order.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.rowid < b.rowid; });
    return rows;
}

SalvagePages::Layout SalvagePages::unreadLayout(const QString& path) {
    PageFile file(path);
    if (!file.open()) return {};
    Scan scan(file);
    Layout found;
    scan.walkTree(1, true);
    // Taken out before unnamedTrees runs, which gathers the rows of each tree in the same place.
    found.entries = scan.takeRows();
    scan.walkFreeList();
    for (Tree& tree : scan.unnamedTrees()) {
        // The leaves of the layout's own table, cut off from page 1 when it was damaged.
        const bool entries =
            !tree.rows.empty() && std::all_of(tree.rows.begin(), tree.rows.end(), isLayoutEntry);
        if (entries)
            found.entries.insert(found.entries.end(), tree.rows.begin(), tree.rows.end());
        else
            found.trees.push_back(std::move(tree));
    }
    return found;
}

bool SalvagePages::isLayoutEntry(const Row& row) {
    static const QStringList types{QStringLiteral("table"), QStringLiteral("index"),
                                   QStringLiteral("view"), QStringLiteral("trigger")};
    const auto& v = row.values;
    return v.size() == 5 && v[0].typeId() == QMetaType::QString &&
           types.contains(v[0].toString()) && v[1].typeId() == QMetaType::QString &&
           v[2].typeId() == QMetaType::QString &&
           (v[3].isNull() || v[3].typeId() == QMetaType::LongLong) &&
           (v[4].isNull() || v[4].typeId() == QMetaType::QString);
}

std::vector<SalvagePages::Row> SalvagePages::looseRows(const QString& path,
                                                       const std::vector<qint64>& rootPages) {
    PageFile file(path);
    if (!file.open()) return {};
    Scan scan(file);
    // A damaged root is marked but its children are not, so their leaves are still found as loose.
    // A root page of 0 does nothing.
    scan.walkTree(1);
    for (const qint64 root : rootPages) scan.walkTree(root);
    scan.walkFreeList();
    return scan.looseRows();
}

}  // namespace ostrel::store
