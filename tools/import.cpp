// ostrel-import OLD.mdb FOLDER: brings the register kept in an old Jet file into a new register
// FOLDER/ostrel.mdb, with the report of refused rows beside it. The old file is only read; an
// existing register is never overwritten.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "import/RegisterImport.h"
#include "store/base/EngineError.h"
#include "tools/ToolOptions.h"

using namespace ostrel;

namespace {

// Runs RegisterImport on the old file and the target folder named on the command line, then prints
// its report and where the report file lies. Progress and errors go to standard error, so standard
// output carries only the report, even when redirected. The exit status is 0 when the import ran,
// 1 when it threw an EngineError and 2 for a wrong command line.
const char* const kHelp =
    "Usage: ostrel-import OLD.mdb FOLDER\n"
    "Brings the register kept in an old Jet database file (Jet 3 or Jet 4) into a new Ostrel\n"
    "register FOLDER/ostrel.mdb, in one transaction. Rows the register's rules refuse (an empty\n"
    "item, an item or method repeating another, a date out of range, a text longer than its\n"
    "field) are left out and listed, with any tables and fields the old file lacks, on the\n"
    "screen and in FOLDER/ostrel-import-report.txt. The old file is only read; an existing\n"
    "register is never overwritten.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const ostrel::tools::ToolOptions standard(parser);
    const bool parsed = parser.parse(app.arguments());
    if (standard.answered(kHelp, "ostrel-import")) return 0;
    const QStringList args = parser.positionalArguments();
    if (!parsed || args.size() != 2) {
        std::fprintf(stderr, "usage: ostrel-import OLD.mdb FOLDER\n");
        return 2;
    }
    // Set by the callback through its reference, so the code after the import knows whether a
    // progress line is still open.
    bool progressShown = false;
    auto progress = [&progressShown](qint64 done, qint64 total) {
        progressShown = true;
        // The carriage return rewrites one line in place: 50 of 200 rows shows 25%. A total of
        // zero is shown as 100%, which also avoids dividing by it.
        std::fprintf(stderr, "\rImporting: %lld of %lld rows (%d%%)", qint64(done), qint64(total),
                     total > 0 ? int(done * 100 / total) : 100);
        std::fflush(stderr);
    };
    try {
        const import::ImportReport report = import::RegisterImport::run(args[0], args[1], progress);
        // The progress line has no line end of its own; without this the report would start on it.
        // Nothing is printed if no progress was shown.
        if (progressShown) std::fprintf(stderr, "\n");
        // Printed through "%s" because the report may quote text from the old file, where a
        // percent sign would be read as a format.
        std::printf("%s", qUtf8Printable(report.text()));
        std::printf("The report is in %s.\n",
                    qUtf8Printable(QDir::toNativeSeparators(
                        QDir(args[1]).filePath(import::ImportReport::fileName()))));
    } catch (const store::EngineError& e) {
        // The import may fail partway through the rows, so the open progress line is ended here
        // too, before the error.
        if (progressShown) std::fprintf(stderr, "\n");
        std::fprintf(stderr, "ostrel-import: %s\n", qUtf8Printable(e.text()));
        return 1;
    }
    return 0;
}
