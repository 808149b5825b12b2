#include "tests/support/registers/JetWriter.h"

#include <QDate>
#include <QtEndian>
#include <array>
#include <stdexcept>

namespace ostrel::test {

namespace {

constexpr uint8_t DataPage = 0x01;
constexpr uint8_t DefinitionPage = 0x02;
constexpr uint8_t MapPage = 0x05;
constexpr uint8_t OleType = 0x0b;
constexpr uint32_t MapsPage = 1;
constexpr uint32_t CatalogPage = 2;
constexpr int MaxRowsPerPage = 255;
constexpr uint16_t GeneralSortOrder = 0x409;
constexpr uint16_t WesternCodePage = 1252;

template <typename T>
void put(QByteArray& bytes, int offset, T value) {
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename T>
void append(QByteArray& bytes, T value) {
    const int at = bytes.size();
    bytes.resize(at + int(sizeof(T)));
    put(bytes, at, value);
}

bool isFixed(uint8_t type) {
    return type != uint8_t(JetWriter::Type::Text) && type != uint8_t(JetWriter::Type::Memo) &&
           type != OleType;
}

int fixedSize(uint8_t type) {
    switch (JetWriter::Type(type)) {
        case JetWriter::Type::Byte:
            return 1;
        case JetWriter::Type::Integer:
            return 2;
        case JetWriter::Type::Long:
        case JetWriter::Type::Single:
            return 4;
        default:
            return 8;
    }
}

// The header page is enciphered from 0x18 with RC4 under a key every reader knows.
void rc4(QByteArray& bytes, int from, int length) {
    const std::array<uint8_t, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) % 256;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        bytes[from + n] = char(uint8_t(bytes[from + n]) ^ s[(s[i] + s[j]) % 256]);
    }
}

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

}  // namespace

JetWriter::JetWriter(const QString& path, Version version) : file_(path), version_(version) {
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate))
        fail(QStringLiteral("can't write %1").arg(path));
    appendPage(QByteArray(pageSize(), 0));  // header, written last
    appendPage(QByteArray(pageSize(), 0));  // the page maps' rows
    Table catalog;
    catalog.name = QStringLiteral("MSysObjects");
    catalog.columns = {
        {QStringLiteral("Id"), Type::Long},        {QStringLiteral("ParentId"), Type::Long},
        {QStringLiteral("Name"), Type::Text, 128}, {QStringLiteral("Type"), Type::Integer},
        {QStringLiteral("Flags"), Type::Long},     {QStringLiteral("LvProp"), Type(OleType)}};
    catalog.definitionPage = appendPage(QByteArray(pageSize(), 0));
    tables_.push_back(std::move(catalog));
}

JetWriter::~JetWriter() {
    if (!finished_) file_.remove();
}

double JetWriter::dateValue(const QDate& date) {
    return double(QDate(1899, 12, 30).daysTo(date));
}

int JetWriter::addTable(const QString& name, const std::vector<Column>& columns) {
    Table table;
    table.name = name;
    table.columns = columns;
    table.definitionPage = appendPage(QByteArray(pageSize(), 0));
    tables_.push_back(std::move(table));
    return int(tables_.size()) - 1;
}

void JetWriter::addRow(int table, const QVariantList& values) {
    Table& t = tables_.at(size_t(table));
    if (values.size() != int(t.columns.size()))
        fail(QStringLiteral("a row of %1 values").arg(values.size()));
    placeRow(t, encodeRow(t, values));
    ++t.rows;
}

QByteArray JetWriter::encodeText(const QString& text) const {
    if (version_ == Version::Jet3) return text.toLatin1();
    QByteArray bytes;
    for (QChar c : text) append<uint16_t>(bytes, c.unicode());
    return bytes;
}

QByteArray JetWriter::fixedValue(const Column& column, const QVariant& value) const {
    QByteArray bytes;
    switch (column.type) {
        case Type::Byte:
            bytes.append(char(uint8_t(value.toInt())));
            break;
        case Type::Integer:
            append<int16_t>(bytes, int16_t(value.toInt()));
            break;
        case Type::Long:
            append<int32_t>(bytes, int32_t(value.toLongLong()));
            break;
        case Type::Money:
            append<int64_t>(bytes, int64_t(value.toDouble() * 10000));
            break;
        case Type::Single:
            append<float>(bytes, value.toFloat());
            break;
        case Type::Double:
            append<double>(bytes, value.toDouble());
            break;
        case Type::DateTime:
            append<double>(bytes, value.typeId() == QMetaType::QDate ? dateValue(value.toDate())
                                                                     : value.toDouble());
            break;
        default:
            fail(QStringLiteral("no fixed value for %1").arg(column.name));
    }
    return bytes;
}

// A row: the column count, the fixed columns at their offsets, the variable columns one after
// another, then (read from the end) the null mask, the number of variable columns and their
// offsets with the end of their data. Jet 3 keeps offsets in one byte each and a jump table
// for every 256 bytes of the row.
QByteArray JetWriter::encodeRow(const Table& table, const QVariantList& values) {
    const bool jet3 = version_ == Version::Jet3;
    const int countSize = jet3 ? 1 : 2;
    int fixedLength = 0;
    for (const Column& c : table.columns)
        if (isFixed(uint8_t(c.type))) fixedLength += fixedSize(uint8_t(c.type));

    QByteArray fixed(fixedLength, 0);
    QByteArray variable;
    std::vector<int> offsets;
    QByteArray mask((int(table.columns.size()) + 7) / 8, 0);
    int fixedAt = 0;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const Column& c = table.columns[i];
        const QVariant& v = values[int(i)];
        if (!v.isNull()) mask[int(i / 8)] = char(uint8_t(mask[int(i / 8)]) | (1 << (i % 8)));
        if (isFixed(uint8_t(c.type))) {
            if (!v.isNull()) fixed.replace(fixedAt, fixedSize(uint8_t(c.type)), fixedValue(c, v));
            fixedAt += fixedSize(uint8_t(c.type));
            continue;
        }
        offsets.push_back(countSize + fixedLength + int(variable.size()));
        if (v.isNull()) continue;
        QByteArray data = encodeText(v.toString());
        if (c.type == Type::Memo) data = memoField(data);
        variable += data;
    }
    const int end = countSize + fixedLength + int(variable.size());
    offsets.push_back(end);  // the end of the variable data
    const int variableCount = int(offsets.size()) - 1;

    QByteArray row;
    if (jet3)
        row.append(char(table.columns.size()));
    else
        append<uint16_t>(row, uint16_t(table.columns.size()));
    row += fixed;
    row += variable;
    if (variableCount > 0 || table.columns.empty()) {
        if (jet3) {
            int jumps = 0;
            for (;;) {
                const int length = end + 1 + variableCount + jumps + 1 + int(mask.size());
                if ((length - 1) / 256 == jumps) break;
                jumps = (length - 1) / 256;
            }
            for (int i = variableCount; i >= 0; --i) row.append(char(offsets[size_t(i)] & 0xff));
            for (int j = jumps - 1; j >= 0; --j) {
                int first = 0xff;
                for (int i = 0; i <= variableCount; ++i)
                    if (offsets[size_t(i)] >= (j + 1) * 256) {
                        first = i;
                        break;
                    }
                row.append(char(first));
            }
            row.append(char(variableCount));
        } else {
            for (int i = variableCount; i >= 0; --i)
                append<uint16_t>(row, uint16_t(offsets[size_t(i)]));
            append<uint16_t>(row, uint16_t(variableCount));
        }
    }
    row += mask;
    return row;
}

// A memo's field in its row: a length with the memo's place, a row pointer and the text itself
// when it stays in the row. A longer memo goes to long-value pages, one row each: a single row
// when it fits one page, else a chain whose rows begin with the pointer to the next.
QByteArray JetWriter::memoField(const QByteArray& data) {
    QByteArray field;
    const int header = version_ == Version::Jet3 ? 10 : 14;
    const int room = pageSize() - header - 2;
    if (data.size() <= InlineMemoLimit) {
        append<uint32_t>(field, uint32_t(data.size()) | 0x80000000u);
        append<uint32_t>(field, 0);
        append<uint32_t>(field, 0);
        return field + data;
    }
    if (data.size() <= room) {
        append<uint32_t>(field, uint32_t(data.size()) | 0x40000000u);
        append<uint32_t>(field, longValuePage(data) << 8);
        append<uint32_t>(field, 0);
        return field;
    }
    const int chunk = room - 4;
    const int pages = int((data.size() + chunk - 1) / chunk);
    const uint32_t first = pageCount_;  // the chain's pages follow one another
    for (int k = 0; k < pages; ++k) {
        QByteArray row;
        append<uint32_t>(row, k + 1 < pages ? (first + uint32_t(k) + 1) << 8 : 0);
        row += data.mid(k * chunk, chunk);
        longValuePage(row);
    }
    append<uint32_t>(field, uint32_t(data.size()));
    append<uint32_t>(field, first << 8);
    append<uint32_t>(field, 0);
    return field;
}

uint32_t JetWriter::longValuePage(const QByteArray& row) {
    const int countAt = version_ == Version::Jet3 ? 8 : 12;
    QByteArray page(pageSize(), 0);
    page[0] = char(DataPage);
    page[1] = 0x01;
    page.replace(4, 4, "LVAL");
    put<uint16_t>(page, countAt, 1);
    const int top = pageSize() - int(row.size());
    page.replace(top, int(row.size()), row);
    put<uint16_t>(page, countAt + 2, uint16_t(top));
    put<uint16_t>(page, 2, uint16_t(top - countAt - 4));
    return appendPage(page);
}

void JetWriter::placeRow(Table& table, const QByteArray& row) {
    const int header = version_ == Version::Jet3 ? 10 : 14;
    auto used = [&] {
        int n = header + 2 * int(table.openRows.size());
        for (const QByteArray& r : table.openRows) n += int(r.size());
        return n;
    };
    if (header + 2 + row.size() > pageSize())
        fail(QStringLiteral("a row of %1 bytes is too long for a page").arg(row.size()));
    if (!table.openRows.empty() &&
        (used() + 2 + row.size() > pageSize() || int(table.openRows.size()) >= MaxRowsPerPage))
        flush(table);
    table.openRows.push_back(row);
}

void JetWriter::flush(Table& table) {
    if (table.openRows.empty()) return;
    const bool jet3 = version_ == Version::Jet3;
    const int countAt = jet3 ? 8 : 12;
    QByteArray page(pageSize(), 0);
    page[0] = char(DataPage);
    page[1] = 0x01;
    put<uint32_t>(page, 4, table.definitionPage);
    put<uint16_t>(page, countAt, uint16_t(table.openRows.size()));
    int top = pageSize();
    for (size_t i = 0; i < table.openRows.size(); ++i) {
        const QByteArray& r = table.openRows[i];
        top -= int(r.size());
        page.replace(top, int(r.size()), r);
        put<uint16_t>(page, countAt + 2 + int(i) * 2, uint16_t(top));
    }
    put<uint16_t>(page, 2, uint16_t(top - (countAt + 2 + 2 * int(table.openRows.size()))));
    table.pages.push_back(appendPage(page));
    table.openRows.clear();
}

uint32_t JetWriter::appendPage(const QByteArray& page) {
    writePage(pageCount_, page);
    return pageCount_++;
}

void JetWriter::writePage(uint32_t number, const QByteArray& page) {
    if (!file_.seek(qint64(number) * pageSize()) || file_.write(page) != page.size())
        fail(QStringLiteral("can't write page %1 of %2").arg(number).arg(file_.fileName()));
}

QByteArray JetWriter::definitionPage(const Table& table, uint32_t mapRow,
                                     uint32_t freeMapRow) const {
    const bool jet3 = version_ == Version::Jet3;
    const int columnsAt = jet3 ? 43 : 63;
    const int entrySize = jet3 ? 18 : 25;
    const bool system = &table == &tables_.front();
    QByteArray p(columnsAt, 0);
    p[0] = char(DefinitionPage);
    p[1] = 0x01;
    if (jet3) {
        p[2] = 'V';
        p[3] = 'C';
    }
    int variableCount = 0;
    for (const Column& c : table.columns) variableCount += isFixed(uint8_t(c.type)) ? 0 : 1;
    const int base = jet3 ? 0 : 20;  // Jet 4 has twenty more bytes before the table type
    put<uint32_t>(p, jet3 ? 12 : 16, table.rows);
    p[base + 20] = char(system ? 0x53 : 0x4e);
    put<uint16_t>(p, base + 21, uint16_t(table.columns.size()));
    put<uint16_t>(p, base + 23, uint16_t(variableCount));
    put<uint16_t>(p, base + 25, uint16_t(table.columns.size()));
    put<uint32_t>(p, base + 35, mapRow);
    put<uint32_t>(p, base + 39, freeMapRow);

    int fixedAt = 0;
    int variableAt = 0;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const Column& c = table.columns[i];
        const uint8_t type = uint8_t(c.type);
        const bool fixed = isFixed(type);
        const bool text = c.type == Type::Text || c.type == Type::Memo;
        QByteArray e(entrySize, 0);
        e[0] = char(type);
        const int n = jet3 ? 1 : 5;  // column number, variable offset, column number again
        put<uint16_t>(e, n, uint16_t(i));
        put<uint16_t>(e, n + 2, uint16_t(fixed ? 0 : variableAt));
        put<uint16_t>(e, n + 4, uint16_t(i));
        if (text) put<uint16_t>(e, n + 6, GeneralSortOrder);
        if (text && jet3) put<uint16_t>(e, 9, WesternCodePage);
        e[jet3 ? 13 : 15] = char(fixed ? 0x03 : 0x02);
        put<uint16_t>(e, jet3 ? 14 : 21, uint16_t(fixed ? fixedAt : 0));
        const int length = fixed                  ? fixedSize(type)
                           : c.type == Type::Text ? c.size * (jet3 ? 1 : 2)
                                                  : 0;
        put<uint16_t>(e, jet3 ? 16 : 23, uint16_t(length));
        p += e;
        if (fixed)
            fixedAt += fixedSize(type);
        else
            ++variableAt;
    }
    for (const Column& c : table.columns) {
        const QByteArray name = encodeText(c.name);
        if (jet3)
            p.append(char(name.size()));
        else
            append<uint16_t>(p, uint16_t(name.size()));
        p += name;
    }
    append<uint16_t>(p, 0xffff);
    put<uint32_t>(p, 8, uint32_t(p.size() - 8));
    if (p.size() > pageSize())
        fail(QStringLiteral("the definition of %1 needs more than a page").arg(table.name));
    if (!jet3) put<uint16_t>(p, 2, uint16_t(pageSize() - p.size() - 8));
    p.resize(pageSize(), 0);
    return p;
}

QByteArray JetWriter::headerPage() const {
    const bool jet3 = version_ == Version::Jet3;
    QByteArray p(pageSize(), 0);
    p[1] = 0x01;
    p.replace(4, 15, "Standard Jet DB");
    put<uint32_t>(p, 0x14, jet3 ? 0 : 1);
    if (jet3) {
        put<uint16_t>(p, 0x3a, GeneralSortOrder);
        put<uint16_t>(p, 0x3c, WesternCodePage);
    }
    rc4(p, 0x18, jet3 ? 126 : 128);  // the database key at 0x3e reads as none
    return p;
}

void JetWriter::finish() {
    Table& catalog = tables_.front();
    placeRow(catalog, encodeRow(catalog, {int(CatalogPage), int(0x0F000000), catalog.name, 1,
                                          int(0x80000002u), QVariant()}));
    ++catalog.rows;
    for (size_t i = 1; i < tables_.size(); ++i) {
        const Table& t = tables_[i];
        placeRow(catalog, encodeRow(catalog, {int(t.definitionPage), int(0x0F000001), t.name, 1, 0,
                                              QVariant()}));
        ++catalog.rows;
    }
    for (Table& t : tables_) flush(t);

    // Each table's pages in type-1 maps: one map page per range of pages it owns.
    const uint32_t perMapPage = uint32_t(pageSize() - 4) * 8;
    uint32_t mapCount = 1;
    for (const Table& t : tables_)
        for (uint32_t page : t.pages) mapCount = std::max(mapCount, page / perMapPage + 1);
    std::vector<QByteArray> mapRows;
    QByteArray noFreeSpace(6, 0);  // type 0, from page 0, no page with free space
    mapRows.push_back(noFreeSpace);
    for (const Table& t : tables_) {
        std::vector<QByteArray> bitmaps(mapCount);
        for (uint32_t page : t.pages) {
            QByteArray& bits = bitmaps[page / perMapPage];
            if (bits.isEmpty()) {
                bits = QByteArray(pageSize(), 0);
                bits[0] = char(MapPage);
                bits[1] = 0x01;
            }
            const uint32_t bit = page % perMapPage;
            bits[int(4 + bit / 8)] = char(uint8_t(bits[int(4 + bit / 8)]) | (1 << (bit % 8)));
        }
        QByteArray row(1, 0x01);
        for (const QByteArray& bits : bitmaps)
            append<uint32_t>(row, bits.isEmpty() ? 0 : appendPage(bits));
        mapRows.push_back(row);
    }
    const bool jet3 = version_ == Version::Jet3;
    const int countAt = jet3 ? 8 : 12;
    QByteArray maps(pageSize(), 0);
    maps[0] = char(DataPage);
    maps[1] = 0x01;
    put<uint16_t>(maps, countAt, uint16_t(mapRows.size()));
    int top = pageSize();
    for (size_t i = 0; i < mapRows.size(); ++i) {
        top -= int(mapRows[i].size());
        if (top < countAt + 2 + 2 * int(mapRows.size())) fail(QStringLiteral("too many page maps"));
        maps.replace(top, int(mapRows[i].size()), mapRows[i]);
        put<uint16_t>(maps, countAt + 2 + 2 * int(i), uint16_t(top));
    }
    writePage(MapsPage, maps);
    for (size_t i = 0; i < tables_.size(); ++i)
        writePage(tables_[i].definitionPage,
                  definitionPage(tables_[i], (MapsPage << 8) | uint32_t(i + 1), MapsPage << 8));
    writePage(0, headerPage());
    if (!file_.flush()) fail(QStringLiteral("can't write %1").arg(file_.fileName()));
    file_.close();
    finished_ = true;
}

}  // namespace ostrel::test
