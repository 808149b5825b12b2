#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ostrel::widgets {

// The caption beside an entry field: blue, right-aligned and vertically centred.
class FieldLabel {
public:
    enum class Weight { Normal, Bold };
    enum class Border { None, Line };  // Line: a single plain line around it

    static QLabel* make(QWidget* parent, const QString& name, const QString& text, Weight weight,
                        Border border);
};

}  // namespace ostrel::widgets
