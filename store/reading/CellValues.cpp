/*
 * Packs the cells of rows into a byte array and unpacks them on demand. On the writing side, add()
 * reserves a row's directory with startRow(), fills its entries with put() and places text and
 * blob bytes behind it with putBytes(); cells() then hands out a CellValues that shares the array
 * and knows where its row starts. On the reading side, cell() fetches an entry, and value(),
 * text() or bytes() turns it into what the caller wants. Places are kept as offsets from the start
 * of the array, not as pointers, because the array may move when it grows.
 */
#include "store/reading/CellValues.h"

#include <cstring>

#include "store/engine/Connection.h"

namespace ostrel::store {

namespace {

// A row's directory: its number of cells, then one entry per cell. Entries are copied in and
// out with memcpy, since a place in the buffer need not be aligned for them.
constexpr int HeaderSize = int(sizeof(qint32));

CellValues::Kind kindOf(Statement::Type type) {
    switch (type) {
        case Statement::Type::Integer:
            return CellValues::Kind::Integer;
        case Statement::Type::Real:
            return CellValues::Kind::Real;
        case Statement::Type::Text:
            return CellValues::Kind::Text;
        case Statement::Type::Blob:
            return CellValues::Kind::Blob;
        case Statement::Type::Null:
            break;
    }
    return CellValues::Kind::Null;
}

// Keeps the exact bits of a real, so it fits the same 64-bit payload as an integer and realOf()
// gives back the identical number: 1.0 is stored as 0x3FF0000000000000, not as 1.
qint64 bitsOf(double real) {
    qint64 bits = 0;
    std::memcpy(&bits, &real, sizeof bits);
    return bits;
}

double realOf(qint64 bits) {
    double real = 0;
    std::memcpy(&real, &bits, sizeof real);
    return real;
}

}  // namespace

CellValues::CellValues(const QVariantList& values) {
    // An empty list takes no buffer at all and equals a default-made row.
    if (values.isEmpty()) return;
    Buffer buffer;
    const int start = buffer.add(values);
    buffer.squeeze();
    *this = buffer.cells(start);
}

CellValues::Cell CellValues::cell(qsizetype i) const {
    Cell c{Kind::Null, 0, 0};
    // An index outside the row reads as a Null cell, and the methods built on cell() rely on this
    // instead of checking the range themselves.
    if (i < 0 || i >= count_) return c;
    // An entry takes 16 bytes (4 + 4 + 8), so in a row that starts at 0, cell 1 lies at 0 + 4 + 16
    // = 20.
    std::memcpy(&c, buffer_.constData() + start_ + HeaderSize + i * qsizetype(sizeof(Cell)),
                sizeof c);
    return c;
}

CellValues::Kind CellValues::kind(qsizetype i) const {
    return cell(i).kind;
}

QByteArrayView CellValues::bytes(qsizetype i) const {
    const Cell c = cell(i);
    if (c.kind != Kind::Text && c.kind != Kind::Blob) return {};
    // The payload counts from the start of the whole buffer, not from start_, since the buffer may
    // hold other rows as well.
    return QByteArrayView(buffer_.constData() + c.payload, c.size);
}

QVariant CellValues::value(qsizetype i) const {
    const Cell c = cell(i);
    switch (c.kind) {
        case Kind::Integer:
            return QVariant(qlonglong(c.payload));
        case Kind::Real:
            return QVariant(realOf(c.payload));
        case Kind::Text:
            return QVariant(QString::fromUtf8(buffer_.constData() + c.payload, c.size));
        case Kind::Blob:
            return QVariant(QByteArray(buffer_.constData() + c.payload, c.size));
        case Kind::Null:
            break;
    }
    return QVariant();
}

QString CellValues::text(qsizetype i) const {
    const Cell c = cell(i);
    switch (c.kind) {
        case Kind::Text:
            return QString::fromUtf8(buffer_.constData() + c.payload, c.size);
        case Kind::Integer:
            return QString::number(c.payload);
        case Kind::Null:
            // A NULL gives a null QString, which a caller can still tell from an empty text.
            return QString();
        case Kind::Real:
        case Kind::Blob:
            break;
    }
    return value(i).toString();
}

QVariantList CellValues::toList() const {
    QVariantList list;
    list.reserve(count_);
    for (qsizetype i = 0; i < count_; ++i) list.append(value(i));
    return list;
}

void CellValues::append(const QVariant& value) {
    // The whole row is unpacked and laid out again, so each call costs as much as the row is long.
    QVariantList values = toList();
    values.append(value);
    *this = CellValues(values);
}

CellValues CellValues::compacted() const {
    if (count_ == 0) return {};
    Buffer buffer;
    // Only this row's directory and bytes are copied, which lets go of the shared buffer once no
    // other row uses it.
    const int start = buffer.add(*this);
    buffer.squeeze();
    return buffer.cells(start);
}

// ---- building ----

int CellValues::Buffer::startRow(int count) {
    // Room for the whole directory is taken before any bytes are placed: three cells take 4 + 3 *
    // 16 = 52 bytes. The entries are not set here, so the caller must put() every one of them.
    const int start = int(grow(HeaderSize + count * int(sizeof(Cell))));
    const qint32 n = count;
    std::memcpy(bytes_.data() + start, &n, sizeof n);
    return start;
}

void CellValues::Buffer::put(int start, int index, Kind kind, qint32 size, qint64 payload) {
    const Cell c{kind, size, payload};
    std::memcpy(bytes_.data() + start + HeaderSize + index * int(sizeof(Cell)), &c, sizeof c);
}

qint64 CellValues::Buffer::putBytes(QByteArrayView bytes) {
    const qint64 at = grow(bytes.size());
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes; the cell still gets a valid place.
    if (!bytes.isEmpty()) std::memcpy(bytes_.data() + at, bytes.data(), size_t(bytes.size()));
    return at;
}

// Room for more bytes at the end; where it starts. The array is sized ahead, doubling, and cut to
// what was used when rows are taken from it.
qsizetype CellValues::Buffer::grow(qsizetype more) {
    const qsizetype at = used_;
    used_ += more;
    // From an empty array, a row of 52 bytes makes it 256 long; when the used part later goes from
    // 250 to 270, it becomes 540. Doubling keeps the number of reallocations small over a long
    // read.
    if (used_ > bytes_.size()) bytes_.resize(qMax<qsizetype>(2 * used_, 256));
    return at;
}

int CellValues::Buffer::add(const Statement& statement, int first, int count) {
    const int start = startRow(count);
    for (int i = 0; i < count; ++i) {
        const Statement::Cell cell = statement.cell(first + i);
        const Kind kind = kindOf(cell.type);
        switch (kind) {
            case Kind::Integer:
                put(start, i, kind, 0, cell.integer);
                break;
            case Kind::Real:
                put(start, i, kind, 0, bitsOf(cell.real));
                break;
            case Kind::Text:
            case Kind::Blob:
                // putBytes() runs before the body of put(), so any move of the array is over by
                // the time put() takes its address. The bytes are copied, so the row does not
                // depend on the statement's later steps.
                put(start, i, kind, qint32(cell.bytes.size()), putBytes(cell.bytes));
                break;
            case Kind::Null:
                put(start, i, kind, 0, 0);
                break;
        }
    }
    return start;
}

int CellValues::Buffer::add(const CellValues& values) {
    const int count = int(values.size());
    const int start = startRow(count);
    for (int i = 0; i < count; ++i) {
        const Cell c = values.cell(i);
        const bool hasBytes = c.kind == Kind::Text || c.kind == Kind::Blob;
        // A number's payload can be copied as it is, but a place is only valid in the buffer it
        // came from, so the bytes are placed anew.
        put(start, i, c.kind, c.size, hasBytes ? putBytes(values.bytes(i)) : c.payload);
    }
    return start;
}

// Values made by hand keep their kind where the file could hold it; anything else is kept as
// its text.
int CellValues::Buffer::add(const QVariantList& values) {
    const int count = int(values.size());
    const int start = startRow(count);
    for (int i = 0; i < count; ++i) {
        const QVariant& v = values.at(i);
        if (v.isNull()) {
            put(start, i, Kind::Null, 0, 0);
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            // An unsigned 64-bit value is not in this group, as it may exceed the signed range; it
            // goes to the default branch and is kept as decimal text.
            case QMetaType::LongLong:
            case QMetaType::Bool:
                put(start, i, Kind::Integer, 0, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                put(start, i, Kind::Real, 0, bitsOf(v.toDouble()));
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                put(start, i, Kind::Blob, qint32(b.size()), putBytes(b));
                break;
            }
            default: {
                const QByteArray b = v.toString().toUtf8();
                put(start, i, Kind::Text, qint32(b.size()), putBytes(b));
                break;
            }
        }
    }
    return start;
}

CellValues CellValues::Buffer::cells(int start) {
    CellValues values;
    // A negative start, which stands for a row that was not read, gives an empty row.
    if (start < 0 || start + HeaderSize > used_) return values;
    // The cut is made once, before the array is first shared. Later calls find the sizes equal and
    // share the same block, whereas another resize would make a copy of it.
    if (bytes_.size() != used_) bytes_.resize(used_);
    values.buffer_ = bytes_;
    values.start_ = start;
    std::memcpy(&values.count_, bytes_.constData() + start, sizeof values.count_);
    return values;
}

void CellValues::Buffer::squeeze() {
    // Both callers in this class run this before cells(), while the array is not shared yet.
    bytes_.resize(used_);
    bytes_.squeeze();
}

}  // namespace ostrel::store
