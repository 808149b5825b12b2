#include "store/engine/postgres/ServerRegister.h"

#include <libpq-fe.h>
#include <sys/stat.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"

namespace ostrel::store {

namespace {

// A connection file holds a line or two: anything much longer is not one.
constexpr qint64 MostConnectionFileBytes = 16 * 1024;
// What of a text from outside is echoed back in a message.
constexpr int MostEchoed = 120;

bool isUri(const QString& name) {
    return name.startsWith(QLatin1String("postgresql://")) ||
           name.startsWith(QLatin1String("postgres://"));
}

QString echoed(const QString& text) {
    QString shown = text.simplified();
    if (shown.size() > MostEchoed) shown = shown.left(MostEchoed) + QStringLiteral("…");
    return shown;
}

EngineError notAConnectionFile(const QString& path, const QString& why) {
    return EngineError(
        errors::NotSupported,
        QStringLiteral("The connection file %1 is not one: %2.").arg(echoed(path), why));
}

QByteArray readConnectionFile(const QString& path) {
    // Looked at before it is opened: a pipe or a device would be waited on for ever.
    struct stat info {};
    const QByteArray local = QFile::encodeName(path);
    if (::stat(local.constData(), &info) != 0)
        throw EngineError(errors::FileNotFound,
                          QStringLiteral("The connection file %1 can't be read (%2).")
                              .arg(echoed(path), QString::fromLocal8Bit(strerror(errno))));
    if (!S_ISREG(info.st_mode)) throw notAConnectionFile(path, QStringLiteral("not a plain file"));
    if (info.st_size > MostConnectionFileBytes)
        throw notAConnectionFile(path, QStringLiteral("it is %1 bytes long, more than %2")
                                           .arg(qint64(info.st_size))
                                           .arg(MostConnectionFileBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(errors::FileNotFound,
                          QStringLiteral("The connection file %1 can't be read (%2).")
                              .arg(echoed(path), file.errorString()));
    const QByteArray bytes = file.read(MostConnectionFileBytes + 1);
    if (bytes.size() > MostConnectionFileBytes)
        throw notAConnectionFile(path, QStringLiteral("it is too long"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
        throw notAConnectionFile(path, QStringLiteral("it holds something other than text"));
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) return line.toUtf8();
    }
    throw EngineError(
        errors::SyntaxError,
        QStringLiteral("The connection file %1 holds no connection string.").arg(echoed(path)));
}

using Options = std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)>;

QString optionOf(const Options& options, const char* keyword) {
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val) return QString::fromUtf8(o->val);
    return {};
}

// A host of this machine: a socket folder, an abstract socket, or the loopback addresses.
bool isLocal(const QString& host) {
    static const QRegularExpression loopback(QStringLiteral("^(localhost|127(\\.\\d+){3}|::1)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) ||
           host.startsWith(QLatin1Char('@')) || loopback.match(host).hasMatch();
}

int strength(const QString& sslmode) {
    static const QStringList modes{"disable", "allow",     "prefer",
                                   "require", "verify-ca", "verify-full"};
    return int(modes.indexOf(sslmode));
}

void refuse(const QString& name, const QString& why) {
    throw EngineError(errors::NotSupported,
                      QStringLiteral("The server connection of %1 %2.").arg(name, why));
}

// What a connection string someone else may have written can't choose: where the user's
// credentials come from, or a weaker protection of them than the user's own settings ask for.
void checkConnectionString(const QByteArray& text, const QString& name) {
    char* message = nullptr;
    Options options(PQconninfoParse(text.constData(), &message), PQconninfoFree);
    if (!options) {
        const QString why = message ? QString::fromUtf8(message).trimmed() : QString();
        PQfreemem(message);
        throw EngineError(errors::SyntaxError,
                          QStringLiteral("The server connection of %1 is not one the server "
                                         "library reads (%2).")
                              .arg(name, echoed(why)));
    }
    if (!optionOf(options, "password").isEmpty())
        refuse(name, QStringLiteral("holds a password. Keep passwords out of it: in the password "
                                    "file (~/.pgpass) or in PGPASSWORD"));
    for (const char* keyword : {"passfile", "service", "sslcert", "sslkey", "sslpassword",
                                "sslrootcert", "sslcrl", "sslcrldir"})
        if (!optionOf(options, keyword).isEmpty())
            refuse(name, QStringLiteral("names its own %1: where your credentials and the "
                                        "server's certificates come from is for your own "
                                        "settings to say")
                             .arg(QLatin1String(keyword)));
    // The user's own choice of TLS (PGSSLMODE) is a floor the string may not go under; a server
    // on another machine is reached only with its certificate checked against its name, unless
    // the user's own settings say otherwise.
    const QString own = qEnvironmentVariable("PGSSLMODE");
    const QString asked = optionOf(options, "sslmode");
    if (!own.isEmpty() && !asked.isEmpty() && strength(asked) < strength(own))
        refuse(name, QStringLiteral("asks for sslmode=%1, weaker than your own PGSSLMODE=%2")
                         .arg(echoed(asked), own));
    QStringList hosts = optionOf(options, "host").split(QLatin1Char(','));
    hosts += optionOf(options, "hostaddr").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& host : hosts) {
        if (isLocal(host.trimmed())) continue;
        const QString mode = asked.isEmpty() ? own : asked;
        if (mode == QLatin1String("verify-full") || (asked.isEmpty() && !own.isEmpty())) continue;
        refuse(name, QStringLiteral("names the server %1, which is not this machine: it must say "
                                    "sslmode=verify-full, so that your password goes only to the "
                                    "server it names (or set PGSSLMODE yourself)")
                         .arg(echoed(host)));
    }
}

}  // namespace

bool ServerRegister::isServer(const QString& name) {
    return isUri(name) || name.endsWith(QLatin1String(".conn"));
}

QByteArray ServerRegister::connectionString(const QString& name) {
    const QByteArray text = isUri(name) ? name.toUtf8() : readConnectionFile(name);
    checkConnectionString(text, isUri(name) ? QStringLiteral("the register") : echoed(name));
    return text;
}

QString ServerRegister::shownName(const QString& name) {
    if (!isUri(name)) return name;
    // "postgresql://user:secret@host/…" and "…?password=secret" with the secret left out.
    static const QRegularExpression inUser(
        QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@"));
    static const QRegularExpression inQuery(QStringLiteral("([?&]password=)[^&]*"));
    QString shown = name;
    shown.replace(inUser, QStringLiteral("\\1:…@"));
    shown.replace(inQuery, QStringLiteral("\\1…"));
    return shown;
}

QString ServerRegister::connectionFileName() {
    return QStringLiteral("ostrel.conn");
}

}  // namespace ostrel::store
