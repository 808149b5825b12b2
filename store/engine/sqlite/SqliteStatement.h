#pragma once

#include <QVariant>
#include <vector>

#include "store/engine/EngineConnection.h"

struct sqlite3_stmt;

namespace ostrel::store {

class SqliteConnection;

// A statement prepared on a register file. Its bound values are kept, so that the handle can
// prepare it again when it opens its file anew.
class SqliteStatement final : public EngineStatement {
public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, const QVariant& value) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    qint64 int64(int column) const override;
    ColumnCell cell(int column) const override;

private:
    friend class SqliteConnection;
    void startUse();  // the first bind or step since the statement was made or reset
    static int bindValue(sqlite3_stmt* statement, int position, const QVariant& value);

    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
    std::vector<QVariant> bound_;  // by position from 1, carried over when the file is reopened
    bool inUse_ = false;
    bool writes_ = false;           // an INSERT, UPDATE or DELETE of rows
    bool ownsTransaction_ = false;  // the write began the handle's transaction
};

}  // namespace ostrel::store
