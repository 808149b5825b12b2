#include "tests/support/forms/CsvReader.h"

#include <QStringDecoder>

namespace ostrel::test {

std::optional<QList<QStringList>> readCsv(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return std::nullopt;
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text.at(i) == QLatin1Char('"')) {
            if (!field.isEmpty()) return std::nullopt;
            for (++i;; ++i) {
                if (i >= n) return std::nullopt;  // no closing quote
                if (text.at(i) != QLatin1Char('"')) {
                    field += text.at(i);
                } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            if (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\r'))
                return std::nullopt;
            continue;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            ++i;
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 >= n || text.at(i + 1) != QLatin1Char('\n')) return std::nullopt;
            record << field;
            field.clear();
            records << record;
            record.clear();
            i += 2;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('"')) {
            return std::nullopt;  // a bare LF or a stray quote
        } else {
            field += c;
            ++i;
        }
    }
    if (!field.isEmpty() || !record.isEmpty()) return std::nullopt;  // the last line unended
    return records;
}

}  // namespace ostrel::test
