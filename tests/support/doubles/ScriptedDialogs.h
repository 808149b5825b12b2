#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "widgets/seams/Dialogs.h"

namespace ostrel::test {

// The dialog seam's test double: installs itself while it lives, records every box shown and
// answers from queues. With an empty queue a message box answers its default button and an
// input box answers as Cancel does (the empty text).
class ScriptedDialogs : public widgets::Dialogs {
public:
    struct Shown {
        bool isInput = false;
        QString text;  // the message, or the input box's prompt
        QString title;
        Buttons buttons = Buttons::Ok;
        int defaultButton = 1;
        QString defaultText;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    Answer message(const QString& text, const QString& title, Buttons buttons,
                   int defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

    void answer(Answer a) { answers_.push_back(a); }
    void type(const QString& text) { inputs_.push_back(text); }

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList messages() const;  // texts of the message boxes, in order
    void clear() { shown_.clear(); }

    // Runs while a box is up, before it is answered: for checking what the user sees then.
    std::function<void(const Shown&)> whileShown;

private:
    std::vector<Shown> shown_;
    std::deque<Answer> answers_;
    std::deque<QString> inputs_;
};

}  // namespace ostrel::test
