#pragma once

#include <QString>
#include <functional>

namespace ostrel::store {

// SQLite's locking is not to be trusted on network file systems, where two users of one file can
// damage it or lose each other's changes. A register found on one is warned about once per
// program run, the first time a data control opens it.
class NetworkFile {
public:
    // The name of the network file system that holds path ("NFS", "SMB/CIFS"), or empty for a
    // local one. The real detector asks the kernel; tests set their own.
    using Detector = std::function<QString(const QString& path)>;
    using Warning = std::function<void(const QString& text)>;

    static QString fileSystemOf(const QString& path);
    static void setDetector(Detector detector);  // nullptr goes back to the kernel's answer
    static void setWarning(Warning warning);     // nullptr: no one is told
    static void forgetWarned();                  // for tests: warn again

    // Warns when path lies on a network file system and this run has not warned of it yet.
    static void opened(const QString& path);
    static QString warningText(const QString& path, const QString& fileSystem);
};

}  // namespace ostrel::store
