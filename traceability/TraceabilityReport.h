#pragma once

#include <QString>
#include <vector>

#include "store/traceability/ImpactQuery.h"
#include "store/traceability/ImpactReview.h"

namespace ostrel::traceability {

// The printed reports of traceability, as PDF files: the open impact reviews with the
// calibrations each lists, and where a standard was used in a window of dates.
class TraceabilityReport {
public:
    static QString openReviewsHtml(
        const std::vector<store::ImpactReview::Review>& reviews,
        const std::vector<std::vector<store::ImpactReview::Listed>>& listed);
    static QString whereUsedHtml(const QString& standard, const QString& from, const QString& to,
                                 const std::vector<store::ImpactQuery::Row>& rows);
    // Writes the page to a PDF file (A4); false when it could not be written.
    static bool writePdf(const QString& html, const QString& file);
};

}  // namespace ostrel::traceability
