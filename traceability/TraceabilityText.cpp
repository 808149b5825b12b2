/*
 * Formats stored dates, byte counts, chain depths and exceptions as text for the windows and
 * reports.
 */
#include "traceability/TraceabilityText.h"

#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"

namespace ostrel::traceability {

QString TraceabilityText::date(const QString& iso) {
    if (iso.isEmpty()) return QString();
    // Only the first ten characters are parsed, so "2024-03-05T10:20" is read as 2024-03-05 and
    // the time is dropped.
    return store::ShortDate::format(store::ShortDate::fromIso(iso.left(10)));
}

QString TraceabilityText::size(qint64 bytes) {
    if (bytes < 1024) return QString("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024) return QString("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QString("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString TraceabilityText::depth(int depth) {
    if (depth == 0) return QStringLiteral("own history");
    if (depth == 1) return QStringLiteral("direct");
    return QString("level %1").arg(depth);
}

QString TraceabilityText::failure(const std::exception& e) {
    // An EngineError is asked for its own text; other exceptions fall back to what(), read as
    // UTF-8.
    if (const auto* error = dynamic_cast<const store::EngineError*>(&e)) return error->text();
    return QString::fromUtf8(e.what());
}

}  // namespace ostrel::traceability
