#pragma once

#include <QSizeF>
#include <QString>
#include <array>
#include <utility>

#include "reports/definition/ReportDefinition.h"
#include "reports/rows/CalibrationRows.h"

namespace ostrel::reports {

class PageSink;

// Lays out the certificate of one calibration: the item's identity and the dates, the method and
// its decision rule, a table of the test points (nominal, tolerance, as found, as left, error,
// U, result), the standards used with their state at use (the calibration's traceability), the
// statement of conformity naming the rule, who did it and a space to sign in.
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
    template <std::size_t N>
    qreal tableCaptions(qreal y, const std::array<std::pair<const char*, qreal>, N>& columns);
    template <std::size_t N>
    qreal tableRow(qreal y, const std::array<std::pair<const char*, qreal>, N>& columns,
                   const std::array<QString, N>& texts);
    qreal standards(qreal y, const std::vector<store::StandardsUsed::Recorded>& used);
    qreal decisions(qreal y, const CalibrationRows::Certificate& c);

    const ReportDefinition& def_;
    QSizeF page_;
    PageSink& sink_;
    QString printed_;
    int pageCount_;
    int pageNumber_ = 0;
};

}  // namespace ostrel::reports
