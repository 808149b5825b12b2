#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "store/engine/Connection.h"
#include "store/reading/KeysetQuery.h"
#include "store/reading/ResultPages.h"
#include "store/records/CursorErrors.h"
#include "store/records/DataControl.h"
#include "store/records/PendingCells.h"
#include "store/records/PendingRow.h"
#include "store/schema/DerivedColumn.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

// Where the control stands: on a row, in the gap a deleted row left, or before the first or past
// the last row.
enum class At { Row, Gap, Bof, Eof };

// What a data control's workings share (see DataControl::Impl): its settings, the record source
// it has open, where the cursor stands and what it holds that is not written yet.
struct CursorState {
    explicit CursorState(DataControl* owner) : q(owner) {}

    DataControl* q;  // whose signals and events these are
    QString name;
    QString databaseName;
    DataControl::Mode mode = DataControl::Mode::Table;
    QString source;
    QVariantList parameters;
    QString indexName;       // table mode, schema spelling; empty for the stored order
    bool openTried = false;  // a refresh ran, whether or not it could open the source
    int openings = 0;        // refreshes that opened the record source anew

    std::shared_ptr<Connection> connection;  // shared with the other controls on the file
    const TableDef* table = nullptr;
    QStringList fields;                  // of the record source, schema spelling
    std::vector<DerivedColumn> derived;  // read after the fields, read-only
    QStringList keyFields;  // fields whose change can move a row in or out of its place
    std::unique_ptr<KeysetQuery> keyset;
    std::unique_ptr<ResultPages> pages;  // query mode: the rows read so far, for positions
    int firstRows = 0;  // the rows a grid that follows the control shows first (none: 0)

    At at = At::Eof;
    bool eof = true;
    bool bof = true;
    std::optional<ResultRow> current;  // the row at At::Row
    std::optional<ResultRow> gapRow;   // table mode: the deleted row whose place is kept
    int position = -1;                 // query mode: of the current row or of the gap

    std::optional<PendingCells> cells;  // a grid row's unsaved cells
    PendingRow pending;                 // the row AddNew or Edit began
    std::optional<qint64> lastModified;

    bool isOpen() const { return connection != nullptr; }
    void requireOpen() const {
        if (!isOpen()) throw noCurrentRecord();
    }
    int fieldIndex(const QString& field) const {
        for (int i = 0; i < int(fields.size()); ++i)
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    ResultPages& rows() {
        if (!pages) pages = std::make_unique<ResultPages>(*keyset, firstRows);
        return *pages;
    }
};

}  // namespace ostrel::store
