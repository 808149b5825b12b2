#include "store/records/WriteNotices.h"

namespace ostrel::store {

void WriteNotices::listen(std::shared_ptr<TableNotice> handleNotice) {
    QObject::disconnect(listening);
    notice = std::move(handleNotice);
    if (!notice) return;
    listening = QObject::connect(
        notice.get(), &TableNotice::rowWritten, s.q,
        [this](const QString& tableName, qint64 rowid, const QObject* writer) {
            if (writer != s.q && s.table && s.table->name == tableName) writtenByOther(rowid);
        },
        Qt::DirectConnection);
}

void WriteNotices::stopListening() {
    QObject::disconnect(listening);
    notice.reset();
}

void WriteNotices::tellOthers(qint64 rowid) {
    if (notice && s.table) notice->tell(s.table->name, rowid, s.q);
}

void WriteNotices::writtenByOther(qint64 rowid) {
    if (!s.isOpen()) return;
    // A grid's unsaved cells on the row: the row they must still find when written is the row as
    // this program wrote it, no other user's change.
    if (s.cells && s.cells->rowid == rowid)
        if (const auto row = s.keyset->byRowid(rowid, false))
            for (auto& [name, value] : s.cells->asShown)
                for (qsizetype i = 0; i < s.fields.size() && i < row->values.size(); ++i)
                    if (s.fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                        value = row->values.at(i);
    if (s.pages) s.pages->reset();
    if (s.at == At::Row && s.current && s.current->rowid == rowid && !s.pending.isPending()) {
        refreshCurrent(rowid);
        shown.showRow();
    } else if (s.at == At::Row && s.current && s.current->rowid == rowid && !s.pending.isNew()) {
        // The row being edited was written by another list of this program (a line held in a
        // grid): no other user's change. It is read as stored, so that the edit's write goes
        // over it, and what the user has not changed shows what was written.
        refreshCurrent(rowid);
        shown.showStoredUnchanged();
    }
    emit s.q->rowWrittenElsewhere(rowid);
}

void WriteNotices::refreshCurrent(qint64 rowid) {
    const auto row = s.keyset->byRowid(rowid, false);
    if (!row) {
        // Someone else deleted it: the place stays, as after Delete.
        s.gapRow = s.current;
        s.current.reset();
        s.at = At::Gap;
        return;
    }
    s.current = row;
    if (s.mode == DataControl::Mode::Query) {
        const ResultRow* atPlace = s.rows().row(s.position);
        if (!atPlace || atPlace->rowid != rowid) s.position = s.rows().locate(rowid);
    }
}

}  // namespace ostrel::store
