#pragma once

#include <QSizeF>
#include <QString>

#include "reports/definition/ReportDefinition.h"
#include "reports/rows/CalibrationRows.h"

namespace ostrel::reports {

class PageSink;

// Lays out the certificate of one calibration: the item's identity and the dates, the method and
// its decision rule, a table of the test points (nominal, tolerance, as found, as left, error,
// U, result), the statement of conformity naming the rule, who did it and a space to sign in.
// The table goes on over as many pages as it needs, its captions repeated.
class CertificateLayout {
public:
    CertificateLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                      const QString& printed, int pageCount);
    void draw(const CalibrationRows::Certificate& certificate);
    int finish();

private:
    qreal newPage();
    qreal field(qreal y, const QString& caption, const QString& value, qreal x, qreal width);
    qreal tableCaptions(qreal y);

    const ReportDefinition& def_;
    QSizeF page_;
    PageSink& sink_;
    QString printed_;
    int pageCount_;
    int pageNumber_ = 0;
};

}  // namespace ostrel::reports
