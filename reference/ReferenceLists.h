#pragma once

#include <QString>
#include <vector>

#include "reference/ReferenceListSettings.h"

namespace ostrel::reference {

// The eight reference list forms, one row of settings each.
class ReferenceLists {
public:
    static const std::vector<ReferenceListSettings>& all();
    static const ReferenceListSettings* find(const QString& form);  // nullptr when unknown
};

}  // namespace ostrel::reference
