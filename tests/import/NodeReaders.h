#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace ostrel::test::import {

// The npm packages the import tests use, fetched once into the build folder by
// scripts/npm-readers.sh. Empty paths when npm could not fetch them (no network, a slow
// registry); `why()` says what happened then.
class NodeReaders {
public:
    static QString folder() { return QStringLiteral(OSTREL_PROGRAM_DIR "/../npm"); }
    static QString modules() { return folder() + QStringLiteral("/node_modules"); }

    static bool available() {
        static const bool fetched = fetch();
        return fetched;
    }
    static QString why() { return reason(); }

    // The Jet 4 file written by the real Jet engine that node-adodb ships: a table of users.
    static QString notARegister() {
        return modules() + QStringLiteral("/node-adodb/examples/node-adodb.mdb");
    }

private:
    static QString& reason() {
        static QString r;
        return r;
    }
    static bool present() {
        return QFile::exists(modules() + QStringLiteral("/mdb-reader/package.json")) &&
               QFile::exists(notARegister());
    }
    static bool fetch() {
        if (present()) return true;
        QProcess npm;
        npm.setProcessChannelMode(QProcess::MergedChannels);
        npm.start(QStringLiteral("bash"),
                  {QStringLiteral(OSTREL_SOURCE_DIR "/scripts/npm-readers.sh"), folder()});
        if (!npm.waitForFinished(200000)) {
            npm.kill();
            npm.waitForFinished();
            reason() = QStringLiteral("npm took too long to fetch mdb-reader and node-adodb");
            return false;
        }
        if (npm.exitCode() != 0 || !present()) {
            reason() = QStringLiteral("npm could not fetch mdb-reader and node-adodb: ") +
                       QString::fromUtf8(npm.readAll()).trimmed();
            return false;
        }
        return true;
    }
};

}  // namespace ostrel::test::import
