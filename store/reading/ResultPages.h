#pragma once

#include <optional>
#include <vector>

#include "store/reading/ResultRow.h"

namespace ostrel::store {

class KeysetQuery;

// The rows of a record source by position, read lazily in pages. Positions are known only as far
// as read. Of every full page only its last key (the anchor) is kept for good; the rows
// themselves are held for a bounded window of recently used pages, and a page that was let go is
// read again from the anchor before it. A page's rows are read as far as asked for, a chunk at a
// time, so that showing the first rows does not read a whole page. fetchMore() reads keys only,
// to count rows and lay anchors ahead of the rows a grid will ask for.
class ResultPages {
public:
    static constexpr int PageSize = 256;
    static constexpr int ValueChunk = 32;
    static constexpr int Window = 8;
    static constexpr int KeyChunk = 4096;

    // firstRows: how many rows the first read of the first page takes (a chunk when none is
    // given): as many as a grid that follows the list shows, so that it needs no second read.
    explicit ResultPages(KeysetQuery& query, int firstRows = 0);

    // The row at a position from 0, reading what is needed; nullptr past the last row.
    const ResultRow* row(int position);
    int knownCount() const { return known_; }
    bool atEnd() const { return atEnd_; }
    void fetchMore(int rows = KeyChunk);
    void fetchAll();
    // The position of a row, reading keys from the start as far as needed; -1 when absent.
    int locate(qint64 rowid);
    // Rows from this position on have to be read again (a row there was deleted).
    void dropFrom(int position);
    void reset() { dropFrom(0); }
    // Puts the new values of a row into a held page, when held; its key must be unchanged.
    void patch(const ResultRow& row);
    int heldPages() const { return int(pages_.size()); }
    // The first `limit` rows as held, when the first page holds that many or all there are;
    // nothing when it doesn't.
    std::optional<std::vector<ResultRow>> heldFirst(int limit) const;
    // The same, the first page read on from its last row as far as `limit` (within the page)
    // when it holds fewer; nothing when the first page is not held.
    std::optional<std::vector<ResultRow>> firstReadOn(int limit);

private:
    struct Page {
        int number = 0;
        unsigned lastUse = 0;
        std::vector<ResultRow> rows;
        bool complete = false;  // all its rows are read (the last page may hold fewer)
    };
    Page* held(int number);
    Page& startPage(int number);
    // justThese: no more rows than asked for (else a chunk at least, see extend()).
    void extend(Page& page, int rows, bool justThese = false);
    void learn(int position, const ResultRow& row);
    std::vector<ResultRow> readFrom(int position, int limit, bool withValues);

    KeysetQuery& query_;
    int firstChunk_;
    std::vector<Page> pages_;
    std::vector<ResultRow> anchors_;  // the last row of each full page, keys only
    std::optional<ResultRow> tail_;   // the last row known, keys only
    int known_ = 0;
    bool atEnd_ = false;
    unsigned clock_ = 0;
};

}  // namespace ostrel::store
