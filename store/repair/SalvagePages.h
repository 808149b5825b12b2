#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ostrel::store {

// The rows on the table leaf pages of a database file that no surviving tree reaches: pages cut
// off from their table when a page above them (its root, say) was damaged. The file is read page
// by page as bytes; the trees are walked from the root pages the layout still names, the pages on
// the free list are left out (they hold deleted rows), and each remaining table leaf page gives its
// cells, decoded by the record format (overflow chains followed). A page or cell that doesn't
// decode is stepped past.
class SalvagePages {
public:
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values;  // the stored columns in their order; NULL as null QVariant
    };

    struct Tree {
        qint64 root = 0;
        std::vector<Row> rows;
    };
    // What the pages still give of a file whose layout the engine can't read: the entries of the
    // layout (its rows of type, name, table, root page and statement) that survive, and the table
    // trees that no other page names, by root page, each with its rows.
    struct Layout {
        std::vector<Row> entries;
        std::vector<Tree> trees;
    };

    // Each of these gives nothing when the file can't be read or its header is not a database's.
    static std::vector<Row> looseRows(const QString& path, const std::vector<qint64>& rootPages);
    // The rows of the table tree at `root` whose records decode whole, in row-number order.
    static std::vector<Row> treeRows(const QString& path, qint64 root);
    static Layout unreadLayout(const QString& path);
    static bool isLayoutEntry(const Row& row);
};

}  // namespace ostrel::store
