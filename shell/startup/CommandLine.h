#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrel::shell {

// The program's command line: ostrel [--check] [REGISTER], with --help and --version. REGISTER
// is a register file, a folder holding ostrel.mdb, or a register on a PostgreSQL server.
class CommandLine {
public:
    // Answered from argv before any application object exists, so that none of it needs a
    // display: --help and --version print their text (status 0), and a command line that is
    // refused (an unknown option, a register that isn't there) says why on the standard error
    // output (status 2); nullopt to go on. --check without a display goes on, on the offscreen
    // platform: it shows no window to the user.
    static std::optional<int> answerWithoutDisplay(int argc, char** argv);

    // The arguments without the options the toolkit takes for itself (-platform NAME, -style
    // NAME, -reverse ...), which it removes once the application starts.
    static QStringList withoutToolkitOptions(const QStringList& arguments);

    // The arguments left once Qt took its own (the program's name first).
    static CommandLine parse(const QStringList& arguments);

    static QString helpText();
    static QString versionText();

    QString error;         // one line for the standard error output; empty when all is well
    QString registerFile;  // the register named, absolute; empty for the usual one
    bool check = false;

private:
    void name(const QString& named);  // the register named by a file, a folder or a server
};

}  // namespace ostrel::shell
