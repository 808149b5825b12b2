#include "tests/support/doubles/ScriptedDialogs.h"

namespace ostrel::test {

ScriptedDialogs::ScriptedDialogs() {
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::install(nullptr);
}

ScriptedDialogs::Answer ScriptedDialogs::message(const QString& text, const QString& title,
                                                 Buttons buttons, int defaultButton) {
    const Showing showing;  // as a real box, whose event loop whileShown may run
    Shown s;
    s.text = text;
    s.title = title;
    s.buttons = buttons;
    s.defaultButton = defaultButton;
    shown_.push_back(s);
    if (whileShown) whileShown(s);
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return defaultButton == 1 ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return defaultButton == 1 ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    const Showing showing;
    Shown s;
    s.isInput = true;
    s.text = prompt;
    s.title = title;
    s.buttons = Buttons::OkCancel;
    s.defaultText = defaultText;
    shown_.push_back(s);
    if (whileShown) whileShown(s);
    if (inputs_.empty()) return QString();
    QString t = inputs_.front();
    inputs_.pop_front();
    return t;
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& s : shown_)
        if (!s.isInput) out << s.text;
    return out;
}

}  // namespace ostrel::test
