#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "store/engine/Connection.h"
#include "tests/support/registers/TestServer.h"

namespace ostrel::test {

// A temporary program folder holding a new database file (empty layout, or the demo register);
// the program's folder points at it while the fixture lives.
class TestFolder {
public:
    enum class Contents { Empty, Demo, NoDatabase };
    explicit TestFolder(Contents contents = Contents::Empty);
    ~TestFolder();

    QString path() const;
    QString databasePath() const;

    // A separate handle on the file, as another program would have: for filling fixtures and
    // checking what the file holds.
    store::Connection& db();
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& table);
    // Takes the register away (deletes its file, or drops its database on the server), as a
    // user who moved it would; false when it could not.
    bool removeRegister();
    // From now on the register refuses every update of a row of `table` (a schema table), as
    // a rule of its engine would: on a server, through a trigger; a file, which runs no trigger
    // its layout does not write, is then refused as a whole by the next handle that opens it.
    void refuseUpdates(const QString& table);
    // Lets go of the handle db() holds (the next call opens a new one).
    void closeDb() { db_.reset(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<store::Connection> db_;
};

}  // namespace ostrel::test
