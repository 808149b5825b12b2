#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "reports/labels/ItemLabel.h"
#include "reports/labels/LabelSheet.h"

class QPagedPaintDevice;
class QPainter;

namespace ostrel::reports {

// The pages of a run of item labels on one sheet: each label holds the item's QR code (its
// reference), the reference, the description and the calibration's next due date; the
// "Calibration Due" labels hold the last and next dates and who did it instead of the
// description.
class LabelPages {
public:
    enum class Kind { ItemLabels, CalibrationDue };

    LabelPages(std::vector<ItemLabel> labels, LabelSheet sheet, Kind kind);

    static QString title(Kind kind);
    const LabelSheet& sheet() const { return sheet_; }
    int pageCount() const;
    int labelCount() const { return int(labels_.size()); }

    // Page `page` (from 0) drawn on a painter whose device has `dotsPerMm` dots a millimetre,
    // from the paper's top left corner.
    void paintPage(QPainter& painter, int page, qreal dotsPerMm) const;
    // Every page on a printer or PDF writer whose page is the sheet's paper, margins 0.
    void paint(QPagedPaintDevice& device) const;
    // Throws ReportFailure when the file can't be written.
    void savePdf(const QString& path) const;
    QImage pageImage(int page, int dotsPerInch) const;

private:
    void paintLabel(QPainter& painter, const ItemLabel& label, const QRectF& box,
                    qreal dotsPerMm) const;

    std::vector<ItemLabel> labels_;
    LabelSheet sheet_;
    Kind kind_;
};

}  // namespace ostrel::reports
