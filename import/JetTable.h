#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ostrel::import {

// One table of a Jet file, read row by row. Text comes as the library gives it (UTF-8, dates as
// yyyy-MM-dd); dates and numbers are read from their stored bytes, so neither the library's
// two-digit years nor its number formatting come between. The library gives an empty text and
// a NULL text the same length: both read as the empty text.
class JetTable {
public:
    struct Column {
        QString name;
        int type = 0;  // the Jet column type
    };

    JetTable(void* mdb, void* table);  // MdbHandle, MdbTableDef; takes the table over
    ~JetTable();
    JetTable(const JetTable&) = delete;
    JetTable& operator=(const JetTable&) = delete;

    QString name() const;
    const std::vector<Column>& columns() const { return columns_; }
    int columnIndex(const QString& name) const;  // without regard to case; -1 when absent
    qint64 rowCount() const;

    bool next();  // the next row; false past the last

    bool isNull(int column) const;
    QString text(int column) const;
    // True when the text fills the whole buffer the library reads into: it may have been cut.
    bool mayBeCut(int column) const;
    static qint64 longestText();  // in bytes of UTF-8
    // The stored double of a date column (days from 1899-12-30); nullopt for NULL or a column
    // of another type.
    std::optional<double> dateValue(int column) const;
    bool isDate(int column) const;
    // A number column's value, or a text column's that reads as a number; nullopt otherwise.
    std::optional<double> number(int column) const;

private:
    void* mdb_;
    void* table_;
    std::vector<Column> columns_;
    std::vector<std::vector<char>> values_;
    std::vector<int> lengths_;
};

}  // namespace ostrel::import
