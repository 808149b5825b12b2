// ostrel-newdb FOLDER [--demo]: writes a new database file FOLDER/ostrel.mdb with the full layout,
// and with --demo a small register dated from today. An existing file is never overwritten.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "store/Clock.h"
#include "store/DatabaseFile.h"
#include "store/EngineError.h"
#include "store/ShortDate.h"

using namespace ostrel::store;

namespace {

int usage() {
    std::fprintf(stderr, "usage: ostrel-newdb FOLDER [--demo]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) return usage();

    const QString path = args.first() + QDir::separator() + DatabaseFile::fileName();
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
