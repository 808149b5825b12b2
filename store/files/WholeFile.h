#pragma once

#include <QString>

namespace ostrel::store {

// A file written under a name of its own (partialName) and given its real name only once whole,
// so that a write cut off by a crash or a full disk never stands under that name.
class WholeFile {
public:
    // The name a file being written for `target` has meanwhile: beside it, and this process's.
    static QString partialName(const QString& target);
    // Gives the whole file at `partial` the name `target` in one step that never replaces a file
    // (a second link to its bytes, the partial name then let go; on a file system without links, a
    // rename). Throws EngineError: DatabaseExists when `target` exists (the partial file is kept),
    // IoError otherwise.
    static void name(const QString& partial, const QString& target);
};

}  // namespace ostrel::store
