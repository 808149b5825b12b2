#pragma once

#include <QString>
#include <exception>

namespace ostrel::widgets {

// A handler shows its one fixed message for a failure. A change refused because another user
// wrote or deleted the row meanwhile is told in its own words instead: a retry would not help,
// and the row now shows as it is stored.
class FailureMessage {
public:
    // True when the failure was another user's change.
    static bool show(const std::exception& failure, const QString& fixed);
    static bool isOtherUserChange(const std::exception& failure);
};

}  // namespace ostrel::widgets
