#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace ostrel::tools {

// The options every tool has, -h/--help and -v/--version, added to its parser; a word after one
// dash is one option, as after two (-v is --version's short name).
class ToolOptions {
public:
    explicit ToolOptions(QCommandLineParser& parser) : parser_(parser) {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help_, version_});
    }
    // Once parsed: prints the help or the version when one was asked for, and says whether it
    // was (the tool then ends, successfully).
    bool answered(const char* help, const char* program) const {
        if (parser_.isSet(help_)) {
            std::fputs(help, stdout);
            return true;
        }
        if (parser_.isSet(version_)) {
            std::printf("%s %s\n", program, OSTREL_VERSION);
            return true;
        }
        return false;
    }

private:
    QCommandLineParser& parser_;
    const QCommandLineOption help_{QStringList{"h", "help"}};
    const QCommandLineOption version_{QStringList{"v", "version"}};
};

}  // namespace ostrel::tools
