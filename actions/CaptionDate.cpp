/*
 * Formats through the C locale; an invalid date gives an empty string.
 */
#include "actions/CaptionDate.h"

#include <QLocale>

namespace ostrel::actions {

QString CaptionDate::format(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace ostrel::actions
