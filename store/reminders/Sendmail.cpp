/*
 * Runs sendmail as a child process, feeds it the message and blocks the calling thread until it
 * ends. The outcome is judged in order: not found, not started, timed out, crashed, refused.
 */
#include "store/reminders/Sendmail.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ostrel::store {

namespace {
// Applies to the start and to the finish separately; the timeout text in send() states it in
// words.
constexpr int WaitMs = 120000;
}

QString Sendmail::program() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("sendmail"));
    if (!found.isEmpty()) return found;
    for (const char* path : {"/usr/sbin/sendmail", "/usr/lib/sendmail"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable()) return QString::fromLatin1(path);
    return QString();
}

QString Sendmail::send(const QString& recipient, const QByteArray& message) {
    const QString path = program();
    if (path.isEmpty())
        return QStringLiteral(
            "No sendmail was found (on the PATH, /usr/sbin or /usr/lib): install a mail "
            "transfer agent to send reminders by mail.");
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // "-i" keeps a line with a single dot from ending the message, and "--" ends the options. No
    // shell is involved.
    p.start(path, {QStringLiteral("-i"), QStringLiteral("--"), recipient});
    if (!p.waitForStarted(WaitMs))
        return QStringLiteral("%1 could not be started: %2").arg(path, p.errorString());
    p.write(message);
    // sendmail reads up to the end of its input; with the channel left open it would wait until
    // the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(WaitMs)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("%1 did not finish within two minutes; the mail to %2 was not sent.")
            .arg(path, recipient);
    }
    const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // Tested before the exit code, which means nothing after a crash.
    if (p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 stopped before it took the mail to %2.").arg(path, recipient) +
               (said.isEmpty() ? QString() : QStringLiteral(" It said: ") + said);
    if (p.exitCode() != 0)
        return QStringLiteral("%1 refused the mail to %2 (exit status %3).")
                   .arg(path, recipient)
                   .arg(p.exitCode()) +
               (said.isEmpty() ? QString() : QStringLiteral(" It said: ") + said);
    return QString();
}

}  // namespace ostrel::store
