#pragma once

#include <QHash>
#include <QString>
#include <array>

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// About how wide a text is in one style, in points: the sum of its characters' advances, each
// measured once (no shaping, so no kerning or ligatures). Cheap enough to ask of every value of a
// listing of a million rows, and near enough to size a column to its widest value: the fitting
// of a cell takes up the rest.
class TextAdvances {
public:
    explicit TextAdvances(PageSink::Style style);

    qreal width(const QString& text);

private:
    qreal advance(char16_t unit);

    PageSink::Style style_;
    qreal fallback_;  // for a half of a surrogate pair: a typical character's half
    // Latin, Greek and Cyrillic in a table, the rest by their code; negative where not yet
    // measured.
    std::array<qreal, 0x530> common_;
    QHash<char16_t, qreal> others_;
};

}  // namespace ostrel::reports
