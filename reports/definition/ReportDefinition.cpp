/*
 * Finds the {name} places of a heading: "{dept} / {room}" gives dept and room, while "{room no}"
 * gives nothing.
 */
#include "reports/definition/ReportDefinition.h"

#include <QRegularExpression>

namespace ostrel::reports {

QStringList ReportDefinition::headingFields(const QString& heading) {
    static const QRegularExpression place(QStringLiteral("\\{(\\w+)\\}"));
    QStringList names;
    for (auto it = place.globalMatch(heading); it.hasNext();) names << it.next().captured(1);
    return names;
}

}  // namespace ostrel::reports
