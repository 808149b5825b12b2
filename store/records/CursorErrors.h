#pragma once

#include <QString>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"

namespace ostrel::store {

// The errors a data control and its row source throw in more than one place.

inline EngineError noCurrentRecord() {
    return EngineError(errors::NoCurrentRecord, QStringLiteral("No current record."));
}

inline EngineError fieldNotFound(const QString& name) {
    return EngineError(errors::FieldNotFound,
                       QStringLiteral("There is no field '%1' in this record source.").arg(name));
}

inline EngineError notSupported(const QString& what) {
    return EngineError(
        errors::NotSupported,
        QStringLiteral("%1 is not supported in this mode of the data control.").arg(what));
}

}  // namespace ostrel::store
