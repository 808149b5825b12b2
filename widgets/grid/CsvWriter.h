#pragma once

#include <QStringList>

class QIODevice;

namespace ostrel::widgets {

// Writes rows of text as CSV (RFC 4180) in UTF-8: fields separated by commas, lines ended by
// CR LF, a field quoted when it holds a comma, a quote, CR or LF, a quote inside doubled.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice& device) : device_(device) {}

    // False when the device refused the bytes.
    bool writeRow(const QStringList& fields);

    static QByteArray line(const QStringList& fields);

private:
    QIODevice& device_;
};

}  // namespace ostrel::widgets
