#pragma once

#include <QDate>
#include <QString>

namespace ostrel::actions {

// The date in the window caption: two-digit day, the month's English abbreviation, four-digit
// year, joined by hyphens (05-Aug-2000), the same in every locale.
class CaptionDate {
public:
    static QString format(const QDate& date);
};

}  // namespace ostrel::actions
