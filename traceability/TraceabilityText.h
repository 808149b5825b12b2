#pragma once

#include <QString>
#include <exception>

namespace ostrel::traceability {

// How the traceability windows show what the register holds.
class TraceabilityText {
public:
    static QString date(const QString& iso);  // the short date form; '' for none
    static QString size(qint64 bytes);        // "12 bytes", "3.4 KB", "50.0 MB"
    static QString depth(int depth);          // "own history", "direct", "level 2", ...
    // A failure's own text: each fault of keeping files and standards has one message.
    static QString failure(const std::exception& e);
};

}  // namespace ostrel::traceability
