#pragma once

#include <QStringList>

class QIODevice;
class QSaveFile;

namespace ostrel::widgets {

// Writes rows of text as CSV (RFC 4180) in UTF-8: fields separated by commas, lines ended by
// CR LF, a field quoted when it holds a comma, a quote, CR or LF, a quote inside doubled.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice& device) : device_(device) {}

    // False when the device refused the bytes.
    bool writeRow(const QStringList& fields);

    static QByteArray line(const QStringList& fields);

    // Ends a file written whole under a name of its own: what the write buffer still holds, and
    // then the bytes on the disk, are checked before the file takes its name (a full disk shows
    // only here for a short list). Gives `failure`, or what went wrong now; on any failure the
    // file is left as it was.
    static QString finish(QSaveFile& file, bool written, QString failure);

private:
    QIODevice& device_;
};

}  // namespace ostrel::widgets
