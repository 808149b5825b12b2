/*
 * Names a file while it is being written and gives it its real name at the end. The caller writes
 * to partialName(), finishes and closes that file, then calls name().
 */
#include "store/files/WholeFile.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"

namespace ostrel::store {

QString WholeFile::partialName(const QString& target) {
    // Process 4711 writes /data/a.mdb as /data/a.mdb.4711.part. It must be the same folder, as
    // neither link() nor rename() crosses file systems.
    return QFileInfo(target).absoluteFilePath() + QStringLiteral(".%1.part").arg(::getpid());
}

void WholeFile::name(const QString& partial, const QString& target) {
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target);
    // link() fails with EEXIST when the target exists, so test and naming are one step.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return;
    }
    // Saved at once, since the calls below can change errno.
    const int linkError = errno;
    if (linkError != EEXIST && !QFileInfo::exists(target) &&
        std::rename(from.constData(), to.constData()) == 0)
        return;
    if (linkError == EEXIST || QFileInfo::exists(target))
        throw EngineError(errors::DatabaseExists,
                          QStringLiteral("The file %1 already exists.").arg(target));
    throw EngineError(errors::IoError,
                      QStringLiteral("Couldn't write the file %1 (%2).")
                          .arg(target, QString::fromLocal8Bit(std::strerror(linkError))));
}

}  // namespace ostrel::store
