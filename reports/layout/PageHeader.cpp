/*
 * Lays out the fixed 48-point band at the top of a page in absolute coordinates: the title in the
 * first 24 points, the two info texts side by side below it, then the rule.
 */
#include "reports/layout/PageHeader.h"

namespace ostrel::reports {

qreal PageHeader::draw(PageSink& sink, qreal width, const QString& title, const QString& printed,
                       int page, int pages) {
    using Style = PageSink::Style;
    sink.text(QRectF(0, 0, width, 24), title, Style::Title, Qt::AlignLeft);
    const QString pageText = pages > 0 ? QStringLiteral("Page %1 of %2").arg(page).arg(pages)
                                       : QStringLiteral("Page %1").arg(page);
    sink.text(QRectF(0, 26, width / 2, 12), QStringLiteral("Printed: %1").arg(printed), Style::Info,
              Qt::AlignLeft);
    sink.text(QRectF(width / 2, 26, width / 2, 12), pageText, Style::Info, Qt::AlignRight);
    sink.rule(QLineF(0, 42, width, 42));
    // The rule lies at 42, which leaves 6 points of space before the content.
    return 48;
}

}  // namespace ostrel::reports
