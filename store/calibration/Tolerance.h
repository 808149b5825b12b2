#pragma once

#include <QString>

namespace ostrel::store {

// The acceptance limits of a test point: ± an absolute amount, ± a percentage of the reading,
// ± a percentage of a span, or a lower and an upper limit of the reading itself.
struct Tolerance {
    enum class Kind { Absolute, PercentOfReading, PercentOfSpan, Limits };

    Kind kind = Kind::Absolute;
    double amount = 0;  // the ± amount, or the percentage; unused for Limits
    double span = 0;    // PercentOfSpan only
    double lower = 0;   // Limits only
    double upper = 0;   // Limits only

    struct Interval {
        double low;
        double high;
    };
    // The readings accepted about the nominal value: for a percentage of the reading, the
    // tolerance is that percentage of the reading's own size (so at a reading of zero it is zero).
    Interval limits(double nominal, double reading) const;
    // Half the width of the accepted interval at the nominal value, for the test uncertainty ratio.
    double halfWidth(double nominal) const;

    // The stored names of the kinds: abs, reading, span, limits; an unknown name is Absolute and
    // sets *known false.
    static QString kindName(Kind kind);
    static Kind kindNamed(const QString& name, bool* known = nullptr);
    // The tolerance as a user reads it ("± 0.1", "± 1 % of reading", "9.8 … 10.1"), numbers in
    // the user's locale.
    QString shown(const QString& unit) const;
    // Why the tolerance can't be used (a negative amount, an empty span, a lower limit above the
    // upper one, a number that is not finite), empty when it can.
    QString problem() const;
};

}  // namespace ostrel::store
