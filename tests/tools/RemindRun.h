#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace ostrel::test {

// Runs the built ostrel-remind as a user would, with a stand-in sendmail first on its PATH that
// keeps what it was given: message N's arguments in N.args and its text in N.msg. The stand-in
// fails with status 75 and a complaint on its standard error while `failing` is set.
class RemindRun {
public:
    struct Result {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    struct Mail {
        QStringList arguments;
        QByteArray text;
    };

    RemindRun() {
        QFile script(bin_.filePath(QStringLiteral("sendmail")));
        if (!script.open(QIODevice::WriteOnly)) qFatal("cannot write the stand-in sendmail");
        script.write(
            "#!/bin/sh\n"
            "if [ -n \"$SENDMAIL_FAILS\" ]; then echo 'sendmail: queue directory not writable' "
            ">&2; cat >/dev/null; exit 75; fi\n"
            "n=$(ls \"$SENDMAIL_RECORD\" | grep -c '\\.msg$')\n"
            "printf '%s\\n' \"$@\" > \"$SENDMAIL_RECORD/$n.args\"\n"
            "cat > \"$SENDMAIL_RECORD/$n.msg\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool failing = false;
    QString outputFile;  // where standard output goes instead of the result (/dev/full, say)

    Result run(const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin_.path() + QLatin1Char(':') + env.value("PATH"));
        env.insert(QStringLiteral("SENDMAIL_RECORD"), record_.path());
        if (failing) env.insert(QStringLiteral("SENDMAIL_FAILS"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile);
        p.start(QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel-remind"), arguments);
        Result r;
        if (!p.waitForFinished(120000)) return r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Every message the stand-in took so far, in the order taken.
    std::vector<Mail> mails() const {
        std::vector<Mail> out;
        for (int n = 0;; ++n) {
            QFile args(record_.filePath(QStringLiteral("%1.args").arg(n)));
            QFile text(record_.filePath(QStringLiteral("%1.msg").arg(n)));
            if (!args.open(QIODevice::ReadOnly) || !text.open(QIODevice::ReadOnly)) return out;
            out.push_back({QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
                           text.readAll()});
        }
    }

private:
    QTemporaryDir bin_;
    QTemporaryDir record_;
};

}  // namespace ostrel::test
