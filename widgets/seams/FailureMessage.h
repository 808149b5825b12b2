#pragma once

#include <QString>
#include <exception>

namespace ostrel::widgets {

// A handler shows its one fixed message for a failure of the user's input (a required field left
// empty, a duplicate, a date or number that is none). Any other failure (the server, a
// permission, the file) is told once in its own words instead of the fixed text, since retyping
// would not mend it; so is a change refused because another user wrote or deleted the row
// meanwhile: a retry would not help, and the row now shows as it is stored.
class FailureMessage {
public:
    // True when the failure was another user's change.
    static bool show(const std::exception& failure, const QString& fixed);
    static bool isOtherUserChange(const std::exception& failure);
    // True for a failure the fixed text describes: one of the user's input.
    static bool isInputError(const std::exception& failure);
};

}  // namespace ostrel::widgets
