#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ostrel::test {

// The whole content of a file; empty when it can't be read.
inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file from scratch; false when it can't be written.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace ostrel::test
