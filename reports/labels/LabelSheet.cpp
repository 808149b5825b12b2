/*
 * Turns a label's number into its place on the paper, and holds the fixed list of sheets that the
 * rest chooses from by key.
 */
#include "reports/labels/LabelSheet.h"

namespace ostrel::reports {

namespace {
constexpr qreal Inch = 25.4;
}

QRectF LabelSheet::labelRect(int n) const {
    // Label 4 of the A4 sheet is column 1, row 1, so its corner is at 73.29, 53.25 mm. Numbers
    // from perPage() on would fall below the last row.
    const int column = n % columns;
    const int row = n / columns;
    return QRectF(first.x() + column * pitch.width(), first.y() + row * pitch.height(),
                  label.width(), label.height());
}

QPageSize LabelSheet::pageSize() const {
    if (key == QLatin1String("a4-21")) return QPageSize(QPageSize::A4);
    if (key == QLatin1String("letter-30")) return QPageSize(QPageSize::Letter);
    // ExactMatch keeps a size close to a standard one from being replaced by it.
    return QPageSize(paper, QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

const std::vector<LabelSheet>& LabelSheet::all() {
    // Built once and kept until the program ends, so references to its entries stay valid. The
    // first entry is also the fallback of byKey.
    static const std::vector<LabelSheet> sheets = {
        {QStringLiteral("A4 sheet, 21 labels 63.5 x 38.1 mm"),
         QStringLiteral("a4-21"),
         {210, 297},
         {63.5, 38.1},
         3,
         7,
         {7.25, 15.15},
         {66.04, 38.1}},
        {QStringLiteral("US Letter sheet, 30 labels 2.625 x 1 in"),
         QStringLiteral("letter-30"),
         {8.5 * Inch, 11 * Inch},
         {2.625 * Inch, 1 * Inch},
         3,
         10,
         {0.1875 * Inch, 0.5 * Inch},
         {2.75 * Inch, 1 * Inch}},
        {QStringLiteral("Roll label, 62 mm wide"),
         QStringLiteral("roll-62"),
         {62, 29},
         {62, 29},
         1,
         1,
         {0, 0},
         {62, 29}},
    };
    return sheets;
}

const LabelSheet& LabelSheet::byKey(const QString& key) {
    for (const LabelSheet& s : all())
        if (s.key == key) return s;
    return all().front();
}

}  // namespace ostrel::reports
