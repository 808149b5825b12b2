#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostrel::store {
class Statement;
}

namespace ostrel::reports {

// Rows read in the table's order, kept as their stored bytes and then handed over sorted by
// their order keys exactly as the engine's ORDER BY would sort them: NULL first, then numbers
// by value, then texts by their collation, then other values by their bytes. Each row is the
// statement's printed columns followed by its order keys, the row key last, so no two rows
// compare equal.
class SortedRows {
public:
    enum class Collation { Binary, NoCase };

    // `shown` printed columns, then one order key per collation.
    SortedRows(int shown, std::vector<Collation> keys);
    ~SortedRows();
    SortedRows(const SortedRows&) = delete;
    SortedRows& operator=(const SortedRows&) = delete;

    // Keeps the statement's current row. A printed value that is not text is kept as the text
    // it reads as.
    void take(const store::Statement& statement);
    void sort();
    std::size_t size() const { return rows_.size(); }

    // The first bytes of a row's order keys written so that comparing them byte by byte orders
    // rows as the keys do, or leaves them equal: the sort compares these, kept side by side,
    // and goes to the row itself only where they are equal.
    static constexpr std::size_t PrefixBytes = 24;
    using Prefix = std::array<unsigned char, PrefixBytes>;

    // The printed values of the row at `position` in sorted order: a null view for NULL.
    void values(std::size_t position, std::vector<QByteArrayView>& out) const;

    void clear();

private:
    char* room(std::size_t bytes);
    void putText(QByteArrayView bytes, char tag);

    int shown_;
    std::vector<Collation> keys_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;  // of the last block
    std::size_t blockSize_ = 0;
    struct Entry {
        Prefix prefix;
        const char* row;
    };
    Prefix prefixOf(const char* row) const;

    std::vector<Entry> rows_;
    std::vector<char> scratch_;  // the row being taken
};

}  // namespace ostrel::reports
