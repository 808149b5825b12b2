#pragma once

#include <QString>

#include "reports/definition/ReportDefinition.h"

namespace ostrel::reports {

// Reads a report definition file. Every failure throws ReportFailure: a missing or unreadable
// file, or a text that is not a valid definition (the message names the file and the line).
class ReportDefinitionReader {
public:
    static ReportDefinition read(const QString& path);
    static ReportDefinition parse(const QString& text, const QString& path);
};

}  // namespace ostrel::reports
