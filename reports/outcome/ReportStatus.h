#pragma once

#include <QtGlobal>

namespace ostrel::reports {

// The statuses a run of the report engine gives back. 0 means the report was produced; every
// other value comes with a text that says what went wrong (ReportEngine::lastErrorText()).
namespace status {
inline constexpr quint16 Produced = 0;
inline constexpr quint16 NoReportFile = 101;     // no report file was named
inline constexpr quint16 FileMissing = 102;      // the report file does not exist
inline constexpr quint16 FileUnreadable = 103;   // the report file can't be read
inline constexpr quint16 BadDefinition = 104;    // the report file is not a valid definition
inline constexpr quint16 QueryRefused = 105;     // the database refused the report's query
inline constexpr quint16 DatabaseMissing = 106;  // the database file is not there
inline constexpr quint16 DatabaseError = 107;    // the database could not be read
inline constexpr quint16 OutputFailed = 108;     // the pages could not be shown or written
}  // namespace status

}  // namespace ostrel::reports
