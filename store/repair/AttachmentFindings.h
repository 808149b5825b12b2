#pragma once

#include <vector>

#include "store/repair/Repair.h"

namespace ostrel::store {

class Connection;

// Repair's report of the attachments whose stored bytes no longer match their size and SHA-256:
// one finding each. Repair can't make such bytes whole again; the file is to be attached anew.
class AttachmentFindings {
public:
    static std::vector<Repair::Error> of(Connection& db);
};

}  // namespace ostrel::store
