#pragma once

// The inside of a data control, shared by the cursor (DataControl.cpp), the rows it gives grids
// (RowSource.cpp) and its workings (DataControlImpl.cpp): where it stands, what it holds and the
// steps its calls are made of.

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/files/NetworkFile.h"
#include "store/records/DataControl.h"
#include "store/records/FieldBinding.h"
#include "store/records/KeysetQuery.h"
#include "store/records/OtherUserChange.h"
#include "store/records/PendingCells.h"
#include "store/records/PendingRow.h"
#include "store/records/ResultPages.h"
#include "store/records/RowWriter.h"
#include "store/records/SharedConnection.h"
#include "store/records/SqlText.h"
#include "store/records/TableNotice.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

inline std::function<void(const QString&)>& ownMessage() {
    static std::function<void(const QString&)> show;
    return show;
}

inline EngineError noCurrentRecord() {
    return EngineError(errors::NoCurrentRecord, QStringLiteral("No current record."));
}

inline EngineError fieldNotFound(const QString& name) {
    return EngineError(errors::FieldNotFound,
                       QStringLiteral("There is no field '%1' in this record source.").arg(name));
}

inline EngineError notSupported(const QString& what) {
    return EngineError(
        errors::NotSupported,
        QStringLiteral("%1 is not supported in this mode of the data control.").arg(what));
}

inline bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

inline bool canHoldNull(const FieldDef& field) {
    return Schema::mayBeEmpty(field);
}

// Where the control stands: on a row, in the gap a deleted row left, or before the first or past
// the last row.
enum class At { Row, Gap, Bof, Eof };

class DataControl::Impl {
public:
    explicit Impl(DataControl* owner) : q(owner) {}

    DataControl* q;
    QString name;
    QString databaseName;
    Mode mode = Mode::Table;
    QString source;
    QVariantList parameters;
    QString indexName;       // table mode, schema spelling; empty for the stored order
    bool openTried = false;  // a refresh ran, whether or not it could open the source
    int openings = 0;        // refreshes that opened the record source anew

    std::shared_ptr<Connection> connection;  // shared with the other controls on the file
    std::shared_ptr<TableNotice> notice;     // the handle's: writes told to and by the others
    QMetaObject::Connection listening;
    const TableDef* table = nullptr;
    QStringList fields;     // of the record source, schema spelling
    QStringList keyFields;  // fields whose change can move a row in or out of its place
    std::unique_ptr<KeysetQuery> keyset;
    // Keysets let go by earlier refreshes on this handle, with their prepared statements: a
    // refresh of the same source with other values reuses them.
    std::vector<std::unique_ptr<KeysetQuery>> spareKeysets;
    std::unique_ptr<ResultPages> pages;  // query mode: the rows read so far, for positions

    At at = At::Eof;
    bool eof = true;
    bool bof = true;
    std::optional<ResultRow> current;  // the row at At::Row
    std::optional<ResultRow> gapRow;   // table mode: the deleted row whose place is kept
    int position = -1;                 // query mode: of the current row or of the gap

    std::optional<PendingCells> cells;  // a grid row's unsaved cells
    PendingRow pending;                 // the row AddNew or Edit began
    std::optional<qint64> lastModified;

    std::vector<FieldBinding*> bindings;

    bool isOpen() const { return connection != nullptr; }
    void requireOpen() const {
        if (!isOpen()) throw noCurrentRecord();
    }

    // Opening and closing.
    void open();
    void setUpTable();
    void setUpQuery();
    void makeKeyset(const QStringList& orderFields, const QString& condition,
                    const QVariantList& conditionValues, bool byOffset, bool sortMatches);
    void spareKeyset();
    void closeQuietly();
    ResultPages& rows();
    void listen();  // to the handle's notice of the other controls' writes

    // Rows and fields.
    int fieldIndex(const QString& field) const;
    QVariant shownValue(const QString& field) const;
    bool changed() const;
    RowWriter::Values collect(bool withNamed) const;
    bool touchesKeys(const RowWriter::Values& values) const;

    // Events and showing.
    void validate(int action, bool& save) const {
        if (q->onValidate) q->onValidate(action, save);
    }
    void showRow();
    void reposition() const {
        if (q->onReposition) q->onReposition();
    }

    // Leaving a row and writing.
    void leave(int action);
    void writeChanged();
    void dropPending() { pending.drop(); }
    void commitPending();
    void writeValues(qint64 rowid, const RowWriter::Values& values);
    void afterCellsWritten(qint64 rowid, const RowWriter::Values& values);
    void writeCells();  // the grid's unsaved cells, when there are
    // A grid row's values as it showed them: what a write from the grid must still find stored.
    RowWriter::Values asShown(const ResultRow& shown) const;
    void writeShown();
    RowWriter::Values asRead() const;
    RowWriter::Values asReadOf(const ResultRow& row) const;
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values);
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values,
                        const RowWriter::Values& read);
    // Another user got there first: the row is read again and shown, and the user told.
    [[noreturn]] void refuse(qint64 rowid, RowWriter::Outcome outcome);
    void afterInsert();
    void afterWrite(qint64 rowid, bool keysMoved);

    // The program's other data controls on the same handle and table read a row this one
    // wrote, inserted or deleted again where they show it: the same user's other lists are no
    // other user, and a row they show stays as it is stored.
    void tellOthers(qint64 rowid);
    void writtenByOther(qint64 rowid);
    void refreshCurrent(qint64 rowid);

    // Moves.
    struct Target {
        std::optional<ResultRow> row;
        int position = -1;
    };
    void move(int action, bool stayInside);
    Target step(int action);
    Target firstRow();
    Target lastRow();
    void arrive(const Target& target, At missed) {
        settle(target, missed);
        showRow();
        reposition();
    }
    void settle(const Target& target, At missed);
    void arriveEmpty();
    const ResultRow* placeRow() const;
};

}  // namespace ostrel::store
