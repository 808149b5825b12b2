#pragma once

#include <QString>
#include <stdexcept>

namespace ostrel::store {

// A failure reported by the engine layer: a number and a text fit to show to the user.
// The numbers are listed in ErrorNumbers.h.
class EngineError : public std::runtime_error {
public:
    EngineError(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number), text_(text) {}

    int number() const { return number_; }
    const QString& text() const { return text_; }

private:
    int number_;
    QString text_;
};

}  // namespace ostrel::store
