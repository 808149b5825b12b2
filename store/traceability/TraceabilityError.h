#pragma once

#include <QString>

#include "store/base/EngineError.h"

namespace ostrel::store {

// The refusals of the standards used and of the impact reviews, each one message.
namespace traceabilityErrors {
inline constexpr int ReasonRequired = 3920;    // a standard not fit for use chosen without a reason
inline constexpr int NotAStandard = 3921;      // the item chosen is not marked as a standard
inline constexpr int ReviewUnfinished = 3922;  // a review closed without evaluation or decision
inline constexpr int NoReview = 3923;          // no review of that number
}  // namespace traceabilityErrors

class TraceabilityError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace ostrel::store
