#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::test {

// A login role of the test server made for one test, as an administrator would make a user:
// granted what `grants` say in the register's database (each statement names the role as
// ROLE). Taken away again, with what it was granted, when the fixture ends.
class ServerRole {
public:
    ServerRole(const QString& registerName, const QStringList& grants);
    ~ServerRole();
    ServerRole(const ServerRole&) = delete;
    ServerRole& operator=(const ServerRole&) = delete;

    const QString& role() const { return role_; }
    // The register's name as this role connects to it.
    QString registerName() const;
    // Runs statements in the register's database as the server's superuser.
    void asOwner(const QString& sql) const;

private:
    QString register_;
    QString role_;
};

}  // namespace ostrel::test
