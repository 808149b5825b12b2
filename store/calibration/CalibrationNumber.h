#pragma once

#include <QString>
#include <optional>

namespace ostrel::store {

// The numbers of a calibration as the user types and reads them: in the user's locale (a
// decimal comma in German), shown with as many digits as bring back the same number, so a
// number shown and typed again keeps every digit.
class CalibrationNumber {
public:
    static QString shown(double value);
    static QString shown(const std::optional<double>& value);  // empty for none
    // a - b to the decimals a and b are written with: 10.06 - 10 is shown 0.06, not the binary
    // difference's 0.0600000000000005.
    static QString shownDifference(double a, double b);

    // The number a text means: empty text is none (ok); a text that is no number, or NaN or an
    // infinity, sets *problem to a message and gives none.
    static std::optional<double> read(const QString& text, QString* problem);

    static QString notFinite();  // the message for NaN and infinities
};

}  // namespace ostrel::store
