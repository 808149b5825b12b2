// ostrel-newdb [--demo] FOLDER|FILE: writes a new register with the full layout, as
// FOLDER/ostrel.mdb or as the file named, and with --demo a small register dated from today. An
// existing file is never overwritten.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/PostgresLayout.h"
#include "tools/ToolOptions.h"

using namespace ostrel::store;

namespace {

// Writes a new register to a file or a server, or, with --upgrade or --grants, works on a register
// already on a server. Those two options take a branch of their own that returns before anything
// is created. Otherwise the target is turned into a path, the register is created, filled if
// --demo was given, and, on a server, granted to the group roles last. Errors from the store
// arrive as EngineError and give status 1; a wrong command line gives 2.
const char* const kHelp =
    "Usage: ostrel-newdb [--demo] FOLDER|FILE|SERVER\n"
    "Writes a new, empty Ostrel register: FOLDER/ostrel.mdb when FOLDER is a folder, or else\n"
    "the file FILE, for ostrel to open (ostrel FILE). An existing file is never overwritten.\n"
    "SERVER is a register on a PostgreSQL server: a connection URI (postgresql://HOST/DATABASE)\n"
    "or a file NAME.conn holding a libpq connection string; the database must exist and be\n"
    "empty. Passwords come from ~/.pgpass or PGPASSWORD, never from the connection string.\n"
    "A new register on a server gets the grants of its users: the group role ostrel_users\n"
    "reads and writes it, ostrel_readers reads it (both made when missing, which needs\n"
    "CREATEROLE); make each user a member of one (GRANT ostrel_users TO alice).\n"
    "\n"
    "  ostrel-newdb --upgrade SERVER   brings a register of an earlier layout up to date, as its\n"
    "                                  owner, in one transaction, saying first what it changes\n"
    "  ostrel-newdb --grants SERVER    makes the group roles and grants again\n"
    "\n"
    "Options:\n"
    "      --upgrade  bring the register on SERVER up to date (see above)\n"
    "      --grants   make the grants of the register on SERVER (see above)\n"
    "      --demo     fill the register with the demo register: reference lists, about\n"
    "                 thirty items, scheduled actions due from today on (some overdue)\n"
    "                 and their history\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";

int usage() {
    std::fprintf(stderr,
                 "usage: ostrel-newdb [--demo] FOLDER|FILE|SERVER (see ostrel-newdb --help)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const ostrel::tools::ToolOptions standard(parser);
    const QCommandLineOption demoOption("demo"), upgradeOption("upgrade"), grantsOption("grants");
    // Added before parsing, or the parser would refuse them as unknown.
    parser.addOptions({demoOption, upgradeOption, grantsOption});
    const bool parsed = parser.parse(app.arguments());
    if (standard.answered(kHelp, "ostrel-newdb")) return 0;
    const QStringList targets = parser.positionalArguments();
    // A lone dash, or a word after "--", counts as a target even though it starts with a dash.
    // Refusing it keeps a mistyped option from becoming the name of a new file.
    if (!parsed || targets.size() != 1 || targets.first().startsWith(QLatin1Char('-')))
        return usage();
    const bool demo = parser.isSet(demoOption);
    if (parser.isSet(upgradeOption) || parser.isSet(grantsOption)) {
        const QString server = targets.first();
        // Both options work only on a server, so a file or folder is turned away before any
        // connection is tried.
        if (!ServerRegister::isServer(server)) {
            std::fprintf(stderr,
                         "ostrel-newdb: %s is no register on a server (a file is brought "
                         "up to date when the program opens it).\n",
                         qUtf8Printable(server));
            return 2;
        }
        try {
            if (parser.isSet(upgradeOption)) {
                // The callback is handed the planned steps to print; the list returned afterwards
                // tells whether there was anything to do.
                const QStringList steps =
                    PostgresLayout::upgrade(server, [&](const QStringList& planned) {
                        std::printf("Bringing %s up to layout version %d, in one transaction:\n",
                                    qUtf8Printable(ServerRegister::shownName(server)),
                                    PostgresLayout::Version);
                        // Only the part of a step before its first parenthesis is shown: "create
                        // table t (id integer)" would print as "create table t".
                        for (const QString& step : planned)
                            std::printf("  %s\n",
                                        qUtf8Printable(step.section('(', 0, 0).trimmed()));
                        // Output to a pipe or file is held in a buffer, so without the flush the
                        // plan might be seen only after the work.
                        std::fflush(stdout);
                    });
                // Both texts take the same single argument, the server's shown name, so either can
                // serve as the format.
                std::printf(steps.isEmpty() ? "%s is up to date.\n" : "Done: %s is up to date.\n",
                            qUtf8Printable(ServerRegister::shownName(server)));
            }
            // Runs for --upgrade as well as for --grants, so an upgraded register has its grants
            // made again; with both options given it still runs once.
            PostgresLayout::grant(server);
            std::printf("Granted %s to ostrel_users (read and write) and ostrel_readers (read).\n",
                        qUtf8Printable(ServerRegister::shownName(server)));
        } catch (const EngineError& e) {
            std::fprintf(stderr, "ostrel-newdb: %s\n", qUtf8Printable(e.text()));
            return 1;
        }
        return 0;
    }

    const QFileInfo target(targets.first());
    // The server test comes first so that a connection string is passed on unchanged and never
    // treated as a folder. An existing folder "reg" gives reg/ostrel.mdb; a name that is no
    // existing folder is taken as the file itself.
    const QString path = ServerRegister::isServer(targets.first()) ? targets.first()
                         : target.isDir()
                             ? target.filePath() + QDir::separator() + DatabaseFile::fileName()
                             : target.filePath();
    try {
        // Kept outside the inner try on purpose: if create refuses because the file exists, the
        // removal below must not run, or it would delete the user's register.
        DatabaseFile::create(path);
        if (demo) {
            try {
                // Filling starts only once create has succeeded, so the file removed on failure is
                // one this run made.
                DatabaseFile::fillDemo(path, Clock::today());
            } catch (...) {
                // A half-filled demo file is not left behind, where it would also block the next
                // attempt, as existing files are not overwritten. Whatever was thrown is passed
                // on, and an EngineError then reaches the handler below.
                QFile::remove(path);
                throw;
            }
        }
    } catch (const EngineError& e) {
        std::fprintf(stderr, "ostrel-newdb: %s\n", qUtf8Printable(e.text()));
        return 1;
    }
    if (demo)
        std::printf("Wrote %s: the demo register, due dates counted from %s.\n",
                    qUtf8Printable(QDir::toNativeSeparators(path)),
                    qUtf8Printable(ShortDate::format(Clock::today())));
    else
        std::printf("Wrote %s: an empty database.\n",
                    qUtf8Printable(QDir::toNativeSeparators(path)));
    // Only a register on a server has group roles to grant to; a file is finished at this point.
    if (ServerRegister::isServer(path)) {
        // Has its own handler because the register already exists by now and stays. The message
        // says so and names --grants as the way to finish, since running the plain command again
        // would meet a database that is no longer empty.
        try {
            PostgresLayout::grant(path);
            std::printf("Granted it to ostrel_users (read and write) and ostrel_readers (read).\n");
        } catch (const EngineError& e) {
            std::fprintf(stderr,
                         "ostrel-newdb: the register was written, but its grants were not made "
                         "(%s); run ostrel-newdb --grants as a role that may create roles.\n",
                         qUtf8Printable(e.text()));
            return 1;
        }
    }
    return 0;
}
