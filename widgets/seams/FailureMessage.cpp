/*
 * Sorts a caught exception into another user's change, an input error or anything else, and shows
 * one message for it: the engine's own text, or the caller's fixed text for input errors. The
 * sorting rests on whether the exception is an EngineError and on its number.
 */
#include "widgets/seams/FailureMessage.h"

#include "store/base/ErrorNumbers.h"
#include "store/writing/OtherUserChange.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::widgets {

namespace {

namespace errors = store::errors;

const store::EngineError* engineError(const std::exception& failure) {
    return dynamic_cast<const store::EngineError*>(&failure);
}

}  // namespace

bool FailureMessage::isOtherUserChange(const std::exception& failure) {
    const auto* error = engineError(failure);
    return error && store::OtherUserChange::is(*error);
}

bool FailureMessage::isInputError(const std::exception& failure) {
    const auto* error = engineError(failure);
    // An exception that is no EngineError counts as input, so it gets the fixed text. show()
    // relies on this: it takes the engine's text only when this function returned false, and then
    // the cast cannot give null.
    if (!error) return true;
    switch (error->number()) {
        case errors::DuplicateValue:
        case errors::FieldRequired:
        case errors::TextTooLong:
        case errors::InvalidDate:
        case errors::InvalidNumber:
        case errors::NoCurrentRecord:
        case errors::UpdateWithoutEdit:
        case errors::NoCurrentIndex:
        case errors::IndexNotFound:
            return true;
        default:
            return false;
    }
}

bool FailureMessage::show(const std::exception& failure, const QString& fixed) {
    if (isOtherUserChange(failure)) {
        Dialogs::inform(static_cast<const store::EngineError&>(failure).text());
        return true;
    }
    Dialogs::inform(isInputError(failure) ? fixed : engineError(failure)->text());
    return false;
}

}  // namespace ostrel::widgets
