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

using namespace ostrel::store;

namespace {

const char* const kHelp =
    "Usage: ostrel-newdb [--demo] FOLDER|FILE|SERVER\n"
    "Writes a new, empty Ostrel register: FOLDER/ostrel.mdb when FOLDER is a folder, or else\n"
    "the file FILE, for ostrel to open (ostrel FILE). An existing file is never overwritten.\n"
    "SERVER is a register on a PostgreSQL server: a connection URI (postgresql://HOST/DATABASE)\n"
    "or a file NAME.conn holding a libpq connection string; the database must exist and be\n"
    "empty. Passwords come from ~/.pgpass or PGPASSWORD, never from the connection string.\n"
    "\n"
    "Options:\n"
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
    // A word after one dash is one option, as after two: -v is --version's short name.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"}),
        demoOption("demo");
    parser.addOptions({help, version, demoOption});
    const bool parsed = parser.parse(app.arguments());
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("ostrel-newdb %s\n", OSTREL_VERSION);
        return 0;
    }
    const QStringList targets = parser.positionalArguments();
    if (!parsed || targets.size() != 1 || targets.first().startsWith(QLatin1Char('-')))
        return usage();
    const bool demo = parser.isSet(demoOption);

    const QFileInfo target(targets.first());
    const QString path = ServerRegister::isServer(targets.first()) ? targets.first()
                         : target.isDir()
                             ? target.filePath() + QDir::separator() + DatabaseFile::fileName()
                             : target.filePath();
    try {
        DatabaseFile::create(path);
        if (demo) {
            try {
                DatabaseFile::fillDemo(path, Clock::today());
            } catch (...) {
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
    return 0;
}
