#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace ostrel::test {

// Makes a file or folder read-only, or writable again; false when it can't. The tests run as
// root in CI, where the permission bits bind no one: there the file system's immutable flag
// does it.
inline bool setReadOnly(const QString& path, bool readOnly) {
    if (::geteuid() != 0) {
        const auto all = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
        return QFile::setPermissions(path,
                                     readOnly ? all : all | QFile::WriteOwner | QFile::WriteUser);
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

}  // namespace ostrel::test
