/*
 * Keeps query rows as packed bytes and hands them back in key order. take() encodes a row into a
 * reused buffer, order keys first and printed values after, copies it into large blocks through
 * room(), and records a pointer to it with the fixed-size prefix that prefixOf() makes of the
 * keys. sort() moves only these small entries, settling what it can on the prefixes and decoding
 * keys with next() where they tie. It has to run after the last take() and before values(), which
 * reads a row by its sorted place.
 */
#include "reports/rows/SortedRows.h"

#include <algorithm>
#include <cstring>

#include "store/engine/Connection.h"

namespace ostrel::reports {

namespace {

// How a kept value is written: a tag, then eight bytes of a number or a length and the bytes.
enum Tag : char { Null, Integer, Real, Text, Blob };

// The usual size of a block; a longer row gets a block of its own size, see room().
constexpr std::size_t BlockBytes = std::size_t(1) << 20;

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 is written as 0xAC
// 0x02, since 300 & 0x7f is 44 and 300 >> 7 is 2. The loop tests at its end so that a length of 0
// still writes one byte.
void putLength(std::vector<char>& out, std::size_t length) {
    do {
        const auto low = char(length & 0x7f);
        length >>= 7;
        out.push_back(length ? char(low | 0x80) : low);
    } while (length);
}

// Moves `at` past the length: 0xAC gives 44 and 0x02 adds 2 << 7, together 300. `at` must stand on
// a length written by putLength(), as only a byte without the high bit ends the loop.
std::size_t getLength(const char*& at) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return length;
    }
}

// `bytes` points into the row itself, so a Value of a text must not outlive the row's block.
struct Value {
    char tag = Null;
    qint64 integer = 0;
    double real = 0;
    const char* bytes = nullptr;
    std::size_t length = 0;
};

// Leaves `at` on the tag of the following value. A row holds no offsets, so its values can only be
// reached one after another.
Value next(const char*& at) {
    Value v;
    v.tag = *at++;
    switch (v.tag) {
        case Integer:
            // Numbers follow tags and texts of varying length and may lie unaligned, so they are
            // copied out rather than read in place.
            std::memcpy(&v.integer, at, sizeof v.integer);
            at += sizeof v.integer;
            break;
        case Real:
            std::memcpy(&v.real, at, sizeof v.real);
            at += sizeof v.real;
            break;
        case Text:
        case Blob:
            v.length = getLength(at);
            v.bytes = at;
            at += v.length;
            break;
        default:
            break;
    }
    return v;
}

// The engine's order of kinds: NULL, numbers, texts, other values.
int kindRank(char tag) {
    switch (tag) {
        case Null:
            return 0;
        case Integer:
        case Real:
            return 1;
        case Text:
            return 2;
        default:
            return 3;
    }
}

int compareNumbers(const Value& a, const Value& b) {
    // Integers are compared as integers, so that no rounding can make two large neighbours equal.
    if (a.tag == Integer && b.tag == Integer)
        return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    const long double x = a.tag == Integer ? (long double)a.integer : (long double)a.real;
    const long double y = b.tag == Integer ? (long double)b.integer : (long double)b.real;
    return x < y ? -1 : x > y ? 1 : 0;
}

// Bytes outside A to Z pass unchanged, so accented letters in UTF-8 keep their case.
unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

// The engine's collations: bytes as they are, or with the ASCII letters folded; the shorter
// text first where one begins the other.
int compareTexts(const Value& a, const Value& b, SortedRows::Collation collation) {
    const std::size_t common = std::min(a.length, b.length);
    if (collation == SortedRows::Collation::NoCase) {
        for (std::size_t i = 0; i < common; ++i) {
            const int d = int(folded(a.bytes[i])) - int(folded(b.bytes[i]));
            if (d) return d;
        }
    } else if (common) {
        const int d = std::memcmp(a.bytes, b.bytes, common);
        if (d) return d;
    }
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

int compare(const Value& a, const Value& b, SortedRows::Collation collation) {
    const int ra = kindRank(a.tag);
    const int rb = kindRank(b.tag);
    if (ra != rb) return ra - rb;
    switch (ra) {
        case 0:
            return 0;
        case 1:
            return compareNumbers(a, b);
        case 2:
            return compareTexts(a, b, collation);
        default:
            // The key's collation applies to texts alone.
            return compareTexts(a, b, SortedRows::Collation::Binary);
    }
}

// Byte by byte, a text with its collation applied and an end after it orders as the texts
// do: 0 and 1 are written as two bytes (1 1, 1 2) so that the end (0) comes before every byte.
class PrefixWriter {
public:
    explicit PrefixWriter(SortedRows::Prefix& prefix) : prefix_(prefix) { prefix_.fill(0); }
    // False once the prefix is full. What was written stays, and rows alike up to there are
    // settled by their keys.
    bool put(unsigned char byte) {
        if (at_ == prefix_.size()) return false;
        prefix_[at_++] = byte;
        return true;
    }
    bool putText(const Value& v, SortedRows::Collation collation) {
        for (std::size_t i = 0; i < v.length; ++i) {
            const unsigned char c = collation == SortedRows::Collation::NoCase
                                        ? folded(v.bytes[i])
                                        : static_cast<unsigned char>(v.bytes[i]);
            if (c < 2 ? !(put(1) && put(c + 1)) : !put(c)) return false;
        }
        return put(0);
    }

private:
    SortedRows::Prefix& prefix_;
    std::size_t at_ = 0;
};

}  // namespace

SortedRows::Prefix SortedRows::prefixOf(const char* row) const {
    // Each key is its kind, then for a text or other value its bytes. A number ends the prefix:
    // rows whose prefixes are equal up to there are told apart by the keys themselves.
    Prefix prefix;
    PrefixWriter out(prefix);
    for (const Collation collation : keys_) {
        const Value v = next(row);
        // Kinds are written as 1 to 4. The text "Ab" under NoCase becomes 3 'a' 'b' 0, while a
        // number first gives 2 and then the zero fill, so two such rows tie here and are compared
        // by value.
        if (!out.put(static_cast<unsigned char>(kindRank(v.tag) + 1))) break;
        const int rank = kindRank(v.tag);
        if (rank == 1) break;
        if (rank >= 2 && !out.putText(v, rank == 2 ? collation : Collation::Binary)) break;
    }
    return prefix;
}

SortedRows::SortedRows(int shown, std::vector<Collation> keys)
    : shown_(shown), keys_(std::move(keys)) {}

SortedRows::~SortedRows() = default;

// A row never spans two blocks: when it does not fit, the rest of the last block is left unused.
// Growing blocks_ moves the owning pointers and not the bytes, so row pointers handed out earlier
// stay valid.
char* SortedRows::room(std::size_t bytes) {
    if (blocks_.empty() || used_ + bytes > blockSize_) {
        blockSize_ = std::max(BlockBytes, bytes);
        blocks_.push_back(std::make_unique<char[]>(blockSize_));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    used_ += bytes;
    return at;
}

void SortedRows::take(const store::Statement& statement) {
    // The row is put together first, then copied into the blocks in one piece.
    std::vector<char>& row = scratch_;
    row.clear();
    const int keyCount = int(keys_.size());
    for (int k = 0; k < keyCount; ++k) {
        // The statement has the keys after the printed columns; the row has them first, so that
        // prefixOf() and sort() can start at its beginning.
        const store::Statement::Cell cell = statement.cell(shown_ + k);
        switch (cell.type) {
            case store::Statement::Type::Null:
                row.push_back(Null);
                break;
            case store::Statement::Type::Integer:
                row.push_back(Integer);
                // next() reads back as many bytes as its own field holds, so the two integer types
                // must have the same width.
                row.insert(row.end(), reinterpret_cast<const char*>(&cell.integer),
                           reinterpret_cast<const char*>(&cell.integer) + sizeof cell.integer);
                break;
            case store::Statement::Type::Real:
                row.push_back(Real);
                row.insert(row.end(), reinterpret_cast<const char*>(&cell.real),
                           reinterpret_cast<const char*>(&cell.real) + sizeof cell.real);
                break;
            case store::Statement::Type::Text:
            case store::Statement::Type::Blob:
                row.push_back(cell.type == store::Statement::Type::Text ? Text : Blob);
                putLength(row, std::size_t(cell.bytes.size()));
                row.insert(row.end(), cell.bytes.begin(), cell.bytes.end());
                break;
        }
    }
    for (int i = 0; i < shown_; ++i) {
        const QByteArrayView bytes = statement.textBytes(i);
        // An empty text that is not null is kept as a text of length 0, apart from NULL.
        if (!bytes.isNull()) {
            row.push_back(Text);
            putLength(row, std::size_t(bytes.size()));
            row.insert(row.end(), bytes.begin(), bytes.end());
            continue;
        }
        const QVariant value = statement.value(i);
        if (value.isNull()) {
            row.push_back(Null);
            continue;
        }
        const QByteArray text = value.toString().toUtf8();
        row.push_back(Text);
        putLength(row, std::size_t(text.size()));
        row.insert(row.end(), text.begin(), text.end());
    }
    char* at = room(row.size());
    std::memcpy(at, row.data(), row.size());
    rows_.push_back({prefixOf(at), at});
}

void SortedRows::sort() {
    const std::size_t keyCount = keys_.size();
    std::sort(rows_.begin(), rows_.end(), [&](const Entry& x, const Entry& y) {
        // memcmp takes the bytes as unsigned, which is the order the prefix is written for.
        const int byPrefix = std::memcmp(x.prefix.data(), y.prefix.data(), PrefixBytes);
        if (byPrefix) return byPrefix < 0;
        const char* a = x.row;
        const char* b = y.row;
        for (std::size_t k = 0; k < keyCount; ++k) {
            // Both pointers advance together, so after a tie each stands on its next key.
            const int d = compare(next(a), next(b), keys_[k]);
            if (d) return d < 0;
        }
        // Equal keys, or an entry compared with itself: std::sort needs false here.
        return false;
    });
}

void SortedRows::values(std::size_t position, std::vector<QByteArrayView>& out) const {
    const char* at = rows_[position].row;
    // The keys are decoded only to get past them to the printed values.
    for (std::size_t k = 0; k < keys_.size(); ++k) next(at);
    out.resize(std::size_t(shown_));
    for (int i = 0; i < shown_; ++i) {
        // The views point into the blocks and hold until clear() or destruction. An empty text
        // still has a pointer, so its view is empty but not null.
        const Value v = next(at);
        out[std::size_t(i)] =
            v.tag == Null ? QByteArrayView() : QByteArrayView(v.bytes, qsizetype(v.length));
    }
}

// The column count and the collations stay, so the object can take new rows; with no blocks left,
// room() opens a fresh one.
void SortedRows::clear() {
    rows_.clear();
    rows_.shrink_to_fit();
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = 0;
    blockSize_ = 0;
}

}  // namespace ostrel::reports
