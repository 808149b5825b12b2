// ostrel-audit verify REGISTER: checks a register against its audit trail (the chain of its
// entries and a replay of them against the tables) and names what it finds.
// ostrel-audit corrections on|off REGISTER: sets whether done actions are corrected rather than
// changed in place; the change is itself kept in the trail.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "store/audit/AuditSettings.h"
#include "store/audit/AuditVerify.h"
#include "store/base/EngineError.h"
#include "store/layout/RegisterOpener.h"
#include "tools/ToolOptions.h"

using namespace ostrel::store;

namespace {

// Checks a register against its audit trail or switches its corrections setting, as the first word
// of the command line says. The main function answers help and version first, then picks the
// command by its word and number of arguments. Each command opens the register itself and returns
// the exit status; an EngineError thrown on the way ends in main as status 1. A command line that
// fits neither form gives the short usage and status 2.
const char* const kHelp =
    "Usage: ostrel-audit verify REGISTER\n"
    "       ostrel-audit corrections on|off REGISTER\n"
    "verify re-checks the register's audit trail: the chain of its entries' hashes from the\n"
    "first to the last, then a replay of the entries against the tables. It names the first\n"
    "entry that was altered, removed or put out of order, and every row whose present content\n"
    "the trail does not explain. Exit status 0 when the register is as its trail says, 1 when\n"
    "anything was found or the register can't be read.\n"
    "corrections on keeps every done action as it was done: a correction is added beside it,\n"
    "with its reason, instead of the row being changed or deleted. corrections off lets done\n"
    "actions be edited again. Either change is kept in the trail.\n"
    "REGISTER is a register file or a register on a PostgreSQL server (a connection URI or a\n"
    "NAME.conn file).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";

// Status 2 keeps a wrong command line apart from 1, which stands for findings or a failure.
int usage() {
    std::fprintf(stderr,
                 "usage: ostrel-audit verify|corrections ... REGISTER (see ostrel-audit "
                 "--help)\n");
    return 2;
}

int verify(const QString& path) {
    Connection db = RegisterOpener::open(path);
    const AuditVerify::Findings found = AuditVerify::run(db);
    for (const QString& p : found.problems) std::printf("%s\n", qUtf8Printable(p));
    // The list may hold fewer problems than were counted: with 12 counted and 10 listed, the line
    // reads "... and 2 more."
    if (found.problemCount > found.problems.size())
        std::printf("... and %lld more.\n", found.problemCount - found.problems.size());
    std::printf("%lld entries in the audit trail", found.entries);
    // Unsealed entries are mentioned but do not decide the verdict here; that is left to sound().
    if (found.unsealed > 0) std::printf(", %lld not yet sealed", found.unsealed);
    std::printf("; last hash %s.\n",
                found.lastHash.isEmpty() ? "(none)" : qUtf8Printable(found.lastHash));
    // Findings share status 1 with a register that can't be read. The two differ in where they are
    // told: findings go to standard output, a failure to standard error.
    if (!found.sound()) {
        std::printf("The register %s is NOT as its audit trail says (%lld findings).\n",
                    qUtf8Printable(path), found.problemCount);
        return 1;
    }
    std::printf("The register %s is as its audit trail says.\n", qUtf8Printable(path));
    return 0;
}

int corrections(const QString& value, const QString& path) {
    // Checked before the register is opened, so a mistyped word changes nothing. Below this line,
    // whatever is not "on" is "off".
    if (value != QLatin1String("on") && value != QLatin1String("off")) return usage();
    Connection db = RegisterOpener::open(path);
    AuditSettings::askCorrections(db, value == QLatin1String("on"));
    std::printf("Corrections are %s for %s.\n", qUtf8Printable(value), qUtf8Printable(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // Has to come before parsing, since its constructor adds the help and version options to the
    // parser.
    const ostrel::tools::ToolOptions standard(parser);
    // parse, unlike process, neither prints nor exits on an unknown option, which leaves the
    // message and the status to this tool.
    const bool parsed = parser.parse(app.arguments());
    // Comes before the arguments are checked, because a plain --help has none and would otherwise
    // count as wrong usage.
    if (standard.answered(kHelp, "ostrel-audit")) return 0;
    const QStringList args = parser.positionalArguments();
    if (!parsed || args.isEmpty()) return usage();
    try {
        if (args.first() == QLatin1String("verify") && args.size() == 2) return verify(args[1]);
        if (args.first() == QLatin1String("corrections") && args.size() == 3)
            return corrections(args[1], args[2]);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "ostrel-audit: %s\n", qUtf8Printable(e.text()));
        return 1;
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return usage();
}
