#pragma once

#include "widgets/seams/Dialogs.h"

namespace ostrel::widgets {

// Qt's message box and input dialog, with exactly the buttons and default asked for.
class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, const QString& title, Buttons buttons,
                   int defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
};

}  // namespace ostrel::widgets
