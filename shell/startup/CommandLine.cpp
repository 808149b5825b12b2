/*
 * Reads the program's arguments in two passes. The first runs on the raw arguments and looks only
 * for help and version, which are printed at once. The second drops the toolkit's options, then
 * parses the rest strictly into a CommandLine holding the register, the check flag and at most one
 * error line. An error there ends the program with status 2; otherwise the caller goes on to start
 * the application.
 */
#include "shell/startup/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "shell/startup/ProgramInfo.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/layout/DatabaseFile.h"

namespace ostrel::shell {

namespace {

// Reads the arguments (the program's name first) with the program's options; false when one of
// them is refused. A word after one dash is one option, as after two: -v is --version's short
// name, -vh an option of its own, unknown.
bool read(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({QCommandLineOption(QStringList{"h", "help"}),
                       QCommandLineOption(QStringList{"v", "version"}),
                       QCommandLineOption("check")});
    // parse only reports failure, where QCommandLineParser's process would print a message and
    // exit by itself; the callers need to choose the text and the status.
    return parser.parse(arguments);
}

// The last argument the parser refused, as it was written: an unknown option, or one given a
// value (none of the options takes one).
QString refused(const QStringList& arguments, const QCommandLineParser& parser) {
    QString last;
    for (const QString& a : arguments.mid(1)) {
        // Everything after a bare -- is a positional argument, so nothing there can be a refused
        // option. A single dash, skipped below, is positional too.
        if (a == QLatin1String("--")) break;
        if (!a.startsWith(QLatin1Char('-')) || a.size() == 1) continue;
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        // The equals sign catches a value given to a known option, which isn't among the unknown
        // names: --check=1 becomes check=1 here and is reported as it was typed.
        if (name.contains(QLatin1Char('=')) || parser.unknownOptionNames().contains(name)) last = a;
    }
    return last;
}

}  // namespace

std::optional<int> CommandLine::answerWithoutDisplay(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // The result is ignored on purpose. The toolkit's options are still in the list and unknown to
    // this parser, and a wrong option must not keep the help from being shown; parse below reports
    // what is really refused.
    read(parser, arguments);
    // Whichever of --help and --version comes first counts, wherever it stands and whatever
    // stands beside it.
    for (const QString& option : parser.optionNames()) {
        // optionNames gives each name as it was typed, so the short and the long form both have to
        // be compared.
        if (option == QLatin1String("h") || option == QLatin1String("help")) {
            std::fputs(qUtf8Printable(helpText()), stdout);
            return 0;
        }
        if (option == QLatin1String("v") || option == QLatin1String("version")) {
            std::fputs(qUtf8Printable(versionText()), stdout);
            return 0;
        }
    }
    // Without this step, -platform offscreen would be refused as an unknown option, and its value
    // would count as a register name.
    const QStringList own = withoutToolkitOptions(arguments);
    const CommandLine line = parse(own);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(line.error));
        return 2;
    }
    const bool platformNamed = arguments.contains(QLatin1String("-platform")) ||
                               arguments.contains(QLatin1String("--platform")) ||
                               qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    // The offscreen platform is chosen only for --check, and only when no platform was named and
    // neither display variable is set. It has to happen here, because Qt reads the variable when
    // the application object is built.
    if (line.check && !platformNamed && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::nullopt;
}

// Copies the arguments, leaving out the toolkit's options and their values: ostrel -style fusion
// --check my.mdb becomes ostrel --check my.mdb. Names are compared without their dashes, so one
// dash or two makes no difference.
QStringList CommandLine::withoutToolkitOptions(const QStringList& arguments) {
    // An option that takes a value must stand in this list and not in the next one, or its value
    // would stay behind and be read as a register.
    static const QStringList withValue = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "display",
                                          "geometry",
                                          "title",
                                          "name",
                                          "session",
                                          "style",
                                          "stylesheet",
                                          "visual",
                                          "fontengine"};
    static const QStringList alone = {
        "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qwindowalwaysontop"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) {  // what follows is no option
            // The -- is kept along with what follows, since the parser that reads the result needs
            // it to treat those words as positional too.
            kept << arguments.mid(i);
            break;
        }
        if (i == 0 || !a.startsWith(QLatin1Char('-'))) {
            kept << a;
            continue;
        }
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        // The debugger option carries its value in the same word after the equals sign, so no
        // further argument is skipped.
        if (alone.contains(name) || name.startsWith(QLatin1String("qmljsdebugger="))) continue;
        if (withValue.contains(name)) {
            // When the option is the last argument, this steps past the end and the loop simply
            // finishes.
            ++i;  // and its value
            continue;
        }
        kept << a;
    }
    return kept;
}

// The first error found is kept: a refused option comes before a surplus of registers, and the
// register is looked up on disk only when neither occurred. No register at all is no error and
// leaves registerFile empty.
CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    QCommandLineParser parser;
    if (!read(parser, arguments))
        line.error = QStringLiteral("ostrel: unknown option %1 (see ostrel --help)")
                         .arg(refused(arguments, parser));
    line.check = parser.isSet(QStringLiteral("check"));
    const QStringList files = parser.positionalArguments();
    if (line.error.isEmpty() && files.size() > 1)
        line.error = QStringLiteral("ostrel: one register at a time (see ostrel --help)");
    if (line.error.isEmpty() && files.size() == 1) line.name(files.first());
    return line;
}

// Sorts the name into server, file or folder, in that order, and sets either registerFile or
// error. An existing file wins over a server name. A name ending in .conn is never taken for a
// URI, so one that doesn't exist falls through to the error at the end.
void CommandLine::name(const QString& named) {
    const QFileInfo file(named);
    if (store::ServerRegister::isServer(named) && !file.isFile() &&
        !named.endsWith(QLatin1String(".conn"))) {
        // Kept as typed, because a URI has no absolute path. Files are made absolute, so that a
        // later change of the working directory can't lead elsewhere.
        registerFile = named;  // a server's connection URI
    } else if (file.isFile()) {
        registerFile = file.absoluteFilePath();
    } else if (file.isDir()) {
        // A folder names the register in it, as ostrel-newdb FOLDER writes it.
        const QFileInfo inFolder(QDir(named).filePath(store::DatabaseFile::fileName()));
        // For a folder regs the file looked for is ostrel.mdb inside it. If it is missing, the
        // message gives the full file name but repeats the folder as typed, ready for the
        // ostrel-newdb command.
        if (inFolder.isFile())
            registerFile = inFolder.absoluteFilePath();
        else
            error = QStringLiteral(
                        "ostrel: there is no register %1 (ostrel-newdb %2 writes a new "
                        "one)")
                        .arg(QDir::toNativeSeparators(inFolder.filePath()), named);
    } else {
        error = QStringLiteral("ostrel: there is no register %1 (ostrel-newdb writes a new one)")
                    .arg(named);
    }
}

// Printed as it stands, with its own final line break. The options listed here are written by hand
// and have to be kept in step with those added in read.
QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: ostrel [OPTION]... [REGISTER]\n"
        "Keeps the register of equipment, its scheduled maintenance and calibration actions,\n"
        "their history, overdue lists, schedules and reports.\n"
        "\n"
        "REGISTER is the register file to open, or a folder holding it as ostrel.mdb (the\n"
        "file ostrel-newdb FOLDER writes). Without it Ostrel opens ostrel.mdb in its own\n"
        "folder when the user can write that folder, and otherwise (an installed program)\n"
        "ostrel.mdb in the user's data folder, $XDG_DATA_HOME/ostrel (~/.local/share/ostrel),\n"
        "offering to create an empty or a demo register there on the first start.\n"
        "A register on a PostgreSQL server is named by a connection URI\n"
        "(postgresql://HOST/DATABASE) or by a file NAME.conn holding a libpq connection\n"
        "string; an ostrel.conn in the program's or the user's data folder is used when no\n"
        "REGISTER is given. Passwords come from ~/.pgpass or PGPASSWORD.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "      --check    check the installation: print where the help file, the report\n"
        "                 definitions and the register are found, open the main menu and\n"
        "                 exit; the exit status is 0 when all of them were found\n"
        "\n"
        "ostrel-newdb writes a new register file, or the layout into a server database.\n");
}

QString CommandLine::versionText() {
    return QStringLiteral("ostrel %1\n%2\n\n%3\n")
        .arg(ProgramInfo::version(), ProgramInfo::copyright(), ProgramInfo::licence());
}

}  // namespace ostrel::shell
