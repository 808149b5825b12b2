/*
 * Adds up a text's width from single characters, measuring a character through ReportFonts the
 * first time it is met and looking it up afterwards.
 */
#include "reports/layout/TextAdvances.h"

#include "reports/output/ReportFonts.h"

namespace ostrel::reports {

TextAdvances::TextAdvances(PageSink::Style style)
    : style_(style), fallback_(ReportFonts::typicalCharWidth(style) / 2) {
    // Not 0, which is a valid advance and would be measured again each time.
    common_.fill(-1);
}

qreal TextAdvances::advance(char16_t unit) {
    // Two halves of a pair add up to one typical character.
    if (QChar::isSurrogate(unit)) return fallback_;
    if (unit < common_.size()) {
        qreal& known = common_[unit];
        if (known < 0) known = ReportFonts::width(style_, QString(QChar(unit)));
        return known;
    }
    auto it = others_.constFind(unit);
    if (it == others_.constEnd())
        it = others_.insert(unit, ReportFonts::width(style_, QString(QChar(unit))));
    return *it;
}

qreal TextAdvances::width(const QString& text) {
    qreal sum = 0;
    for (const QChar c : text) sum += advance(c.unicode());
    return sum;
}

}  // namespace ostrel::reports
