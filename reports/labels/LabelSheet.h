#pragma once

#include <QPageSize>
#include <QRectF>
#include <QString>
#include <vector>

namespace ostrel::reports {

// A sheet of labels: its paper, the labels' size and how they are laid out on it, in
// millimetres from the top left corner of the paper.
struct LabelSheet {
    QString name;  // as the user chooses it
    QString key;   // as a setting or a test names it
    QSizeF paper;  // mm
    QSizeF label;  // mm
    int columns = 1;
    int rows = 1;
    QPointF first;  // the top left corner of the first label, mm
    QSizeF pitch;   // from one label's corner to the next one's, across and down, mm

    int perPage() const { return columns * rows; }
    // The n-th label of a page (from 0, across then down), mm.
    QRectF labelRect(int n) const;
    QPageSize pageSize() const;

    // A4, 21 labels of 63.5 x 38.1 mm (3 by 7); US Letter, 30 of 2.625 x 1 in (3 by 10); a single
    // label 62 mm wide cut from a roll, 29 mm long.
    static const std::vector<LabelSheet>& all();
    static const LabelSheet& byKey(const QString& key);  // the first sheet for an unknown key
};

}  // namespace ostrel::reports
