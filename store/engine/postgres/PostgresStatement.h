#pragma once

#include <QByteArray>
#include <QVariant>
#include <vector>

#include "store/engine/EngineConnection.h"

struct pg_result;

namespace ostrel::store {

class PostgresConnection;

// A statement for a register on a server. It runs as a one-off statement the first time; from
// its second run on it is prepared on the server under a name of its own (and prepared again
// when the values bound change type, or after the connection was made anew). A run fetches its
// rows at once; step() then walks them.
class PostgresStatement final : public EngineStatement {
public:
    PostgresStatement(PostgresConnection& connection, QByteArray text);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    void bind(int position, const QVariant& value) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QVariant value(int column) const override;
    qint64 int64(int column) const override;
    ColumnCell cell(int column) const override;

private:
    void run();
    void describe() const;
    void deallocate(const QByteArray& name) const;
    bool isRead() const;
    std::vector<unsigned> types() const;

    PostgresConnection& connection_;
    QByteArray text_;
    std::vector<QVariant> bound_;  // by position from 1
    QByteArray name_;              // once prepared on the server
    std::vector<unsigned> preparedTypes_;
    int preparedGeneration_ = -1;
    int runs_ = 0;
    bool textsTyped_ = false;  // texts are sent as texts: the statement leaves a type open
    pg_result* result_ = nullptr;
    mutable pg_result* description_ = nullptr;  // the columns, before the first run
    mutable QByteArray unescaped_;              // the bytes of the last blob cell read
    int row_ = -1;
    int rows_ = 0;
};

}  // namespace ostrel::store
