#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ostrel::widgets {

// The caption beside an entry field: blue (or a blue that reads on a dark palette), right-aligned
// and vertically centred.
class FieldLabel {
public:
    enum class Weight { Normal, Bold };
    enum class Border { None, Line };  // Line: a single plain line around it

    static QLabel* make(QWidget* parent, const QString& name, const QString& text, Weight weight,
                        Border border);
    // A label placed at a fixed place, widened to the left (its right edge kept, as its text is
    // right-aligned) when its text needs more room than it was given: a larger desktop font.
    static void growToText(QLabel* label);
};

}  // namespace ostrel::widgets
