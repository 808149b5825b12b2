#include "store/reading/ResultPages.h"

#include <algorithm>

#include "store/reading/KeysetQuery.h"

namespace ostrel::store {

namespace {

// The tail changes with every row read and shares the read's buffer; an anchor is kept for good
// and so holds its key in a buffer of its own.
ResultRow keyOf(const ResultRow& row) {
    return ResultRow{row.rowid, {}, row.key};
}

ResultRow anchorOf(const ResultRow& row) {
    return ResultRow{row.rowid, {}, row.key.compacted()};
}

}  // namespace

ResultPages::ResultPages(KeysetQuery& query, int firstRows)
    : query_(query), firstChunk_(firstRows > 0 ? std::min(firstRows, int(PageSize)) : ValueChunk) {}

ResultPages::Page* ResultPages::held(int number) {
    for (Page& p : pages_)
        if (p.number == number) {
            p.lastUse = ++clock_;
            return &p;
        }
    return nullptr;
}

// Rows from a position whose predecessor is known (the anchor of the page before, or the tail).
std::vector<ResultRow> ResultPages::readFrom(int position, int limit, bool withValues) {
    if (position == 0) return query_.first(limit, withValues);
    if (query_.byOffset()) return query_.atOffset(position, limit, withValues);
    const ResultRow& from = position == known_ ? *tail_ : anchors_[position / PageSize - 1];
    return query_.after(from, limit, withValues);
}

// Records what a read taught about the rows: the count, the anchors, the end.
void ResultPages::learn(int position, const ResultRow& row) {
    if (position < known_) return;
    known_ = position + 1;
    tail_ = keyOf(row);
    if (known_ % PageSize == 0 && int(anchors_.size()) == known_ / PageSize - 1)
        anchors_.push_back(anchorOf(row));
}

// A page, held from now on, with none of its rows read yet.
ResultPages::Page& ResultPages::startPage(int number) {
    if (int(pages_.size()) >= Window) {
        auto oldest =
            std::min_element(pages_.begin(), pages_.end(),
                             [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
        pages_.erase(oldest);
    }
    pages_.push_back(Page{number, ++clock_, {}, false});
    return pages_.back();
}

// Reads the page's rows until it holds at least `rows` of them (a chunk at least), or is complete.
void ResultPages::extend(Page& page, int rows, bool justThese) {
    const int start = page.number * PageSize;
    const int held = int(page.rows.size());
    // The first chunk shows a list; a list read on past it is read to the end of the page. Rows
    // found by the condition are sorted anew by every read: such a page is read at once.
    const int chunk = query_.source().sortMatches ? PageSize
                      : justThese                 ? 1
                      : held > 0                  ? PageSize
                      : page.number == 0          ? firstChunk_
                                                  : ValueChunk;
    const int wanted = std::min(PageSize - held, std::max(chunk, rows - held));
    std::vector<ResultRow> read;
    if (held == 0)
        read = readFrom(start, wanted, true);
    else if (query_.byOffset())
        read = query_.atOffset(start + held, wanted, true);
    else
        read = query_.after(page.rows.back(), wanted, true);
    // A read within a page teaches by its last row alone: the count, the tail and, at the end of
    // the page, its anchor.
    if (!read.empty()) learn(start + held + int(read.size()) - 1, read.back());
    if (int(read.size()) < wanted) {
        atEnd_ = true;
        page.complete = true;
    }
    page.rows.insert(page.rows.end(), std::make_move_iterator(read.begin()),
                     std::make_move_iterator(read.end()));
    if (int(page.rows.size()) >= PageSize) page.complete = true;
}

const ResultRow* ResultPages::row(int position) {
    if (position < 0) return nullptr;
    const int number = position / PageSize;
    Page* page = held(number);
    if (!page) {
        // A page can be read once the row before it is known: its anchor lies behind.
        while (known_ < number * PageSize && !atEnd_) fetchMore(number * PageSize - known_);
        if (known_ < number * PageSize) return nullptr;
        if (atEnd_ && position >= known_) return nullptr;
        page = &startPage(number);
    }
    const int offset = position - number * PageSize;
    while (offset >= int(page->rows.size()) && !page->complete) extend(*page, offset + 1);
    return offset < int(page->rows.size()) ? &page->rows[offset] : nullptr;
}

std::optional<std::vector<ResultRow>> ResultPages::heldFirst(int limit) const {
    for (const Page& p : pages_) {
        if (p.number != 0) continue;
        // A complete page holds the whole list when it ends within the page.
        const bool whole =
            p.complete && (int(p.rows.size()) < PageSize || (atEnd_ && known_ == PageSize));
        if (int(p.rows.size()) < limit && !whole) return std::nullopt;
        const auto end = p.rows.begin() + std::min<std::ptrdiff_t>(limit, std::ssize(p.rows));
        return std::vector<ResultRow>(p.rows.begin(), end);
    }
    return std::nullopt;
}

std::optional<std::vector<ResultRow>> ResultPages::firstReadOn(int limit) {
    Page* first = nullptr;
    for (Page& p : pages_)
        if (p.number == 0) first = &p;
    if (!first) return std::nullopt;
    if (!first->complete && int(first->rows.size()) < std::min(limit, int(PageSize)))
        extend(*first, std::min(limit, int(PageSize)), true);
    return heldFirst(limit);
}

void ResultPages::fetchMore(int rows) {
    if (atEnd_ || rows <= 0) return;
    const int start = known_;
    std::vector<ResultRow> keys = readFrom(start, rows, false);
    for (int i = 0; i < int(keys.size()); ++i) learn(start + i, keys[i]);
    if (int(keys.size()) < rows) atEnd_ = true;
}

void ResultPages::fetchAll() {
    while (!atEnd_) fetchMore(KeyChunk);
}

int ResultPages::locate(qint64 rowid) {
    for (const Page& p : pages_)
        for (int i = 0; i < int(p.rows.size()); ++i)
            if (p.rows[i].rowid == rowid) return p.number * PageSize + i;
    // Walk the keys from the start; what lies beyond the known rows is learnt on the way.
    int position = 0;
    std::optional<ResultRow> from;
    for (;;) {
        std::vector<ResultRow> keys;
        if (position == 0)
            keys = query_.first(KeyChunk, false);
        else if (query_.byOffset())
            keys = query_.atOffset(position, KeyChunk, false);
        else
            keys = query_.after(*from, KeyChunk, false);
        for (int i = 0; i < int(keys.size()); ++i) {
            learn(position + i, keys[i]);
            if (keys[i].rowid == rowid) return position + i;
        }
        if (int(keys.size()) < KeyChunk) {
            atEnd_ = true;
            return -1;
        }
        position += KeyChunk;
        from = keys.back();
    }
}

void ResultPages::dropFrom(int position) {
    position = std::max(0, position);
    const int number = position / PageSize;
    std::erase_if(pages_, [number](const Page& p) { return p.number >= number; });
    anchors_.resize(std::min<size_t>(anchors_.size(), size_t(number)));
    if (known_ > number * PageSize || (position < known_ && atEnd_)) {
        known_ = number * PageSize;
        tail_ = known_ > 0 ? std::optional<ResultRow>(anchors_.back()) : std::nullopt;
        atEnd_ = false;
    }
}

void ResultPages::patch(const ResultRow& row) {
    for (Page& p : pages_)
        for (ResultRow& r : p.rows)
            if (r.rowid == row.rowid) r = row;
}

}  // namespace ostrel::store
