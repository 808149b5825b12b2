#include "store/engine/postgres/ServerRegister.h"

#include <libpq-fe.h>

#include <QFile>
#include <memory>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"

namespace ostrel::store {

namespace {

bool isUri(const QString& name) {
    return name.startsWith(QLatin1String("postgresql://")) ||
           name.startsWith(QLatin1String("postgres://"));
}

QByteArray readConnectionFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EngineError(errors::FileNotFound,
                          QStringLiteral("The connection file %1 can't be read (%2).")
                              .arg(path, file.errorString()));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) return line;
    }
    throw EngineError(
        errors::SyntaxError,
        QStringLiteral("The connection file %1 holds no connection string.").arg(path));
}

void checkConnectionString(const QByteArray& text, const QString& name) {
    char* message = nullptr;
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
        PQconninfoParse(text.constData(), &message), PQconninfoFree);
    if (!options) {
        const QString why = message ? QString::fromUtf8(message).trimmed() : QString();
        PQfreemem(message);
        throw EngineError(errors::SyntaxError,
                          QStringLiteral("The server connection of %1 is not one the server "
                                         "library reads (%2).")
                              .arg(name, why));
    }
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            throw EngineError(errors::NotSupported,
                              QStringLiteral("The server connection of %1 holds a password. Keep "
                                             "passwords out of it: in the password file "
                                             "(~/.pgpass) or in PGPASSWORD.")
                                  .arg(name));
}

}  // namespace

bool ServerRegister::isServer(const QString& name) {
    return isUri(name) || name.endsWith(QLatin1String(".conn"));
}

QByteArray ServerRegister::connectionString(const QString& name) {
    const QByteArray text = isUri(name) ? name.toUtf8() : readConnectionFile(name);
    checkConnectionString(text, isUri(name) ? QStringLiteral("the register") : name);
    return text;
}

QString ServerRegister::connectionFileName() {
    return QStringLiteral("ostrel.conn");
}

}  // namespace ostrel::store
