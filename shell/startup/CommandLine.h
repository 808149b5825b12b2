#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrel::shell {

// The program's command line: ostrel [--check] [REGISTER], with --help and --version. REGISTER
// is a register file, a folder holding ostrel.mdb, or a register on a PostgreSQL server.
class CommandLine {
public:
    // --help and --version, answered from argv before any application object exists, so that
    // they need no display: the text to print and the exit status, or nullopt to go on.
    static std::optional<int> answerWithoutDisplay(int argc, char** argv);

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
