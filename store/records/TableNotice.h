#pragma once

#include <QObject>
#include <QString>

namespace ostrel::store {

// What the data controls on one shared handle tell each other (one per handle, see
// SharedConnection): a control that wrote, added or deleted a row says so here, and each other
// control on the handle over the same table reads that row again where it shows it, so that the
// same user's other lists never hold the program's own write as another user's change. Handles
// belong to one thread, so a control on another thread or another handle is never told.
class TableNotice : public QObject {
    Q_OBJECT

public:
    // The writer is the control that wrote; it is not told of its own write.
    void tell(const QString& table, qint64 rowid, const QObject* writer) {
        emit rowWritten(table, rowid, writer);
    }

signals:
    void rowWritten(const QString& table, qint64 rowid, const QObject* writer);
};

}  // namespace ostrel::store
