/*
 * Turns doubles into text of the user's locale and back. Both directions do without group
 * separators, so read() takes what shown() writes. A difference is rounded in locale-free text
 * first and only then goes through shown().
 */
#include "store/calibration/CalibrationNumber.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ostrel::store {

QString CalibrationNumber::shown(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

QString CalibrationNumber::shown(const std::optional<double>& value) {
    return value ? shown(*value) : QString();
}

namespace {

// The decimals of a number's shortest form; -1 for one written with an exponent.
int decimals(double v) {
    // QString::number ignores the user's locale, so the search for '.' below also holds where the
    // user sees a decimal comma.
    const QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (text.contains('e')) return -1;
    const qsizetype point = text.indexOf('.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

}  // namespace

QString CalibrationNumber::shownDifference(double a, double b) {
    const int da = decimals(a), db = decimals(b);
    if (da < 0 || db < 0) return shown(a - b);
    // 0.3 - 0.1 is 0.19999999999999998 in binary; both operands have one decimal, so it becomes
    // "0.2" and then 0.2.
    const double rounded = QString::number(a - b, 'f', std::max(da, db)).toDouble();
    return shown(rounded == 0 ? 0.0 : rounded);  // no "-0"
}

// The problem pointer may be null. It is cleared first, so no value with an empty problem means
// empty text, and no value with a message means refused text.
std::optional<double> CalibrationNumber::read(const QString& text, QString* problem) {
    const QString typed = text.trimmed();
    if (problem) problem->clear();
    if (typed.isEmpty()) return std::nullopt;
    bool ok = false;
    // No group separators: in German "1.500" would otherwise be fifteen hundred.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = locale.toDouble(typed, &ok);
    const QString lowered = typed.toLower();
    // Spellings the parser refuses, such as a word for infinity, are noticed here and get the
    // message about finite numbers.
    const bool named = lowered.contains(QLatin1String("nan")) ||
                       lowered.contains(QLatin1String("inf")) || typed.contains(QChar(0x221E));
    // An overflow gives an infinity and not ok.
    if (!std::isfinite(value) || (!ok && named)) {
        if (problem) *problem = notFinite();
        return std::nullopt;
    }
    if (!ok) {
        if (problem)
            *problem =
                QStringLiteral("'%1' is not a number. Type it as %2.").arg(typed, shown(1234.5));
        return std::nullopt;
    }
    return value;
}

QString CalibrationNumber::notFinite() {
    return QStringLiteral("A calibration number must be finite: NaN and infinity are not taken.");
}

}  // namespace ostrel::store
