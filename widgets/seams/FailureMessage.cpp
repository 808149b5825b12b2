#include "widgets/seams/FailureMessage.h"

#include "store/writing/OtherUserChange.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::widgets {

bool FailureMessage::isOtherUserChange(const std::exception& failure) {
    const auto* error = dynamic_cast<const store::EngineError*>(&failure);
    return error && store::OtherUserChange::is(*error);
}

bool FailureMessage::show(const std::exception& failure, const QString& fixed) {
    if (isOtherUserChange(failure)) {
        Dialogs::inform(static_cast<const store::EngineError&>(failure).text());
        return true;
    }
    Dialogs::inform(fixed);
    return false;
}

}  // namespace ostrel::widgets
