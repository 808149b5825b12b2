/*
 * Builds each row as one CSV line in memory and hands it to the device in a single write, so a
 * short count is a failure. Once the rows are out, finish takes that outcome and brings the file
 * to its final name.
 */
#include "widgets/grid/CsvWriter.h"

#include <unistd.h>

#include <QIODevice>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace ostrel::widgets {

namespace {

void append(QByteArray& out, const QString& field) {
    const QByteArray bytes = field.toUtf8();
    const bool quoted =
        bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n');
    if (!quoted) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char c : bytes) {
        // The field 5" pipe comes out as "5"" pipe".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

QByteArray CsvWriter::line(const QStringList& fields) {
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        append(out, fields.at(i));
    }
    out += "\r\n";
    return out;
}

bool CsvWriter::writeRow(const QStringList& fields) {
    const QByteArray bytes = line(fields);
    return device_.write(bytes) == bytes.size();
}

QString CsvWriter::finish(QSaveFile& file, bool written, QString failure) {
    if (!written && failure.isEmpty()) failure = file.errorString();
    if (failure.isEmpty() && !file.flush()) failure = file.errorString();
    // The flush must come first: fsync reaches only bytes already handed to the system, not those
    // in Qt's buffer. Each step runs only while failure is empty, so the first error is the one
    // returned.
    if (failure.isEmpty() && ::fsync(file.handle()) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure.isEmpty() && !file.commit()) failure = file.errorString();
    if (!failure.isEmpty()) file.cancelWriting();
    return failure;
}

}  // namespace ostrel::widgets
