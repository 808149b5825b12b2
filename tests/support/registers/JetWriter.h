#pragma once

#include <QFile>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <vector>

namespace ostrel::test {

// Writes a small Jet 3 or Jet 4 database file of our own making for the import tests: tables with
// fixed and variable columns on data pages, memos in their rows or on long-value pages, no
// indexes. Rows are
// written out as their pages fill, so a file of millions of rows needs little memory.
class JetWriter {
public:
    enum class Version { Jet3, Jet4 };
    enum class Type : uint8_t {
        Byte = 0x02,
        Integer = 0x03,
        Long = 0x04,
        Money = 0x05,
        Single = 0x06,
        Double = 0x07,
        DateTime = 0x08,
        Text = 0x0a,
        Memo = 0x0c,
    };
    struct Column {
        QString name;
        Type type;
        int size = 0;  // characters, for a Text column
    };

    // Throws std::runtime_error when the file can't be written.
    JetWriter(const QString& path, Version version);
    ~JetWriter();
    JetWriter(const JetWriter&) = delete;
    JetWriter& operator=(const JetWriter&) = delete;

    // Tables are declared before their rows. Returns the table's number for addRow.
    int addTable(const QString& name, const std::vector<Column>& columns);
    // One value per column: a null QVariant is NULL; a DateTime takes a QDate or the stored
    // double (days from 1899-12-30). Jet 3 text is written in Latin-1.
    void addRow(int table, const QVariantList& values);
    // Writes the catalog, the table definitions and the page maps; the file is complete then.
    void finish();

    static double dateValue(const QDate& date);

private:
    struct Table {
        QString name;
        std::vector<Column> columns;
        uint32_t definitionPage = 0;
        uint32_t rows = 0;
        std::vector<uint32_t> pages;
        std::vector<QByteArray> openRows;  // the rows of the data page being filled
    };

    static constexpr int InlineMemoLimit = 1024;  // bytes of a memo kept in its row

    int pageSize() const { return version_ == Version::Jet3 ? 2048 : 4096; }
    QByteArray encodeText(const QString& text) const;
    QByteArray encodeRow(const Table& table, const QVariantList& values);
    QByteArray memoField(const QByteArray& data);
    uint32_t longValuePage(const QByteArray& row);
    QByteArray fixedValue(const Column& column, const QVariant& value) const;
    void placeRow(Table& table, const QByteArray& row);
    void flush(Table& table);
    uint32_t appendPage(const QByteArray& page);
    void writePage(uint32_t number, const QByteArray& page);
    QByteArray definitionPage(const Table& table, uint32_t mapRow, uint32_t freeMapRow) const;
    QByteArray headerPage() const;

    QFile file_;
    Version version_;
    std::vector<Table> tables_;  // [0] is MSysObjects
    uint32_t pageCount_ = 0;
    bool finished_ = false;
};

}  // namespace ostrel::test
