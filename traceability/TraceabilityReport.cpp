/*
 * Turns query results into HTML and prints that HTML to a PDF. The two report builders share
 * head() for the title and print date and rowsTable() for the calibrations, and writePdf() lays
 * the finished text out on pages. The builders read no database: the caller passes in the rows,
 * already queried.
 */
#include "traceability/TraceabilityReport.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "traceability/TraceabilityText.h"

namespace ostrel::traceability {

namespace {

// Escaping here lets register text hold markup characters: a value such as "< 5 mm" prints as
// typed instead of being read as a tag.
QString cell(const QString& text) {
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// Takes the title as plain text and escapes it, so callers pass names unescaped; escaping twice
// would print the entities.
QString head(const QString& title) {
    return QString("<h2>%1</h2><p>Printed %2</p>")
        .arg(title.toHtmlEscaped(), store::ShortDate::format(store::Clock::today()));
}

// An empty evaluations vector leaves the Evaluation column out. Otherwise it runs parallel to rows
// and must be at least as long, because evaluations[i] is read unchecked.
QString rowsTable(const std::vector<store::ImpactQuery::Row>& rows,
                  const std::vector<QString>& evaluations) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th>Item</th>"
        "<th>Date</th><th>Action</th><th>Result</th><th>Found as</th><th>Through</th>");
    if (!evaluations.empty()) html += QStringLiteral("<th>Evaluation</th>");
    html += QStringLiteral("</tr>");
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::ImpactQuery::Row& r = rows[i];
        html += QStringLiteral("<tr>") + cell(r.item) + cell(TraceabilityText::date(r.date)) +
                cell(r.action) + cell(r.result) + cell(TraceabilityText::depth(r.depth)) +
                cell(r.chain);
        if (!evaluations.empty()) html += cell(evaluations[i]);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

// listed[i] holds the calibrations of reviews[i], so listed needs an entry for each review, even
// an empty one; such a review prints its heading and counts without a table.
QString TraceabilityReport::openReviewsHtml(
    const std::vector<store::ImpactReview::Review>& reviews,
    const std::vector<std::vector<store::ImpactReview::Listed>>& listed) {
    QString html = head(QStringLiteral("Open Impact Reviews"));
    if (reviews.empty()) html += QStringLiteral("<p>No impact review is open.</p>");
    for (size_t i = 0; i < reviews.size(); ++i) {
        const auto& r = reviews[i];
        html += QString(
                    "<h3>%1, failed on %2</h3><p>Opened %3; %4 calibration(s) listed, %5 "
                    "evaluated; window from %6.</p>")
                    .arg(r.item.toHtmlEscaped(), TraceabilityText::date(r.failedOn),
                         TraceabilityText::date(r.opened))
                    .arg(r.affected)
                    .arg(r.evaluated)
                    .arg(r.since.isEmpty() ? QStringLiteral("the first record")
                                           : TraceabilityText::date(r.since));
        std::vector<store::ImpactQuery::Row> rows;
        std::vector<QString> evaluations;
        for (const auto& l : listed[i]) {
            rows.push_back(l.row);
            evaluations.push_back(l.evaluation);
        }
        if (!rows.empty()) html += rowsTable(rows, evaluations);
    }
    return html;
}

QString TraceabilityReport::whereUsedHtml(const QString& standard, const QString& from,
                                          const QString& to,
                                          const std::vector<store::ImpactQuery::Row>& rows) {
    QString html = head(QString("Where %1 Was Used").arg(standard));
    html +=
        QString("<p>From %1 to %2: %3 calibration(s).</p>")
            .arg(from.isEmpty() ? QStringLiteral("the first record") : TraceabilityText::date(from),
                 to.isEmpty() ? QStringLiteral("the last record") : TraceabilityText::date(to))
            .arg(rows.size());
    return html + rowsTable(rows, {});
}

bool TraceabilityReport::writePdf(const QString& html, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(96);
    QTextDocument document;
    document.setHtml(html);
    // Read only after size, orientation and resolution are set, since the printable area in pixels
    // follows from them: A4 landscape at 96 dpi is about 1123 by 794 before margins. An explicit
    // page size makes the text break into pages of that area.
    document.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    document.print(&pdf);
    // Reports errors the file met while being written, after the open had succeeded.
    return out.error() == QFile::NoError;
}

}  // namespace ostrel::traceability
