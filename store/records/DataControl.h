#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "store/base/EngineError.h"
#include "store/reading/ResultRow.h"
#include "store/schema/DerivedColumn.h"

namespace ostrel::store {

class FieldBinding;
class RowSource;

// One record source of a form on the database file: a whole table (table mode: current index,
// Seek) or an SQL text (query mode). It is the cursor the bound controls of a form show and
// write: a current row, a pending row (AddNew/Edit, see PendingRow), moves, Seek and bookmarks,
// and three events. Grids read its rows in windows through its rowSource(); the record
// navigator (widgets) draws and drives its moves.
//
// Rules:
// - Every operation called by code throws EngineError on failure. Work the control begins
//   itself (the navigator's buttons, closing, opening on first show) reports failures through
//   reportError(): the Error handler, then the control's own message unless response is 0.
// - Leaving a row (a move, AddNew, Seek, Bookmark, Refresh, close) writes a grid's unsaved
//   cells first (see RowSource), raises Validate and then writes a changed row: a pending
//   AddNew/Edit row whose bound controls or named fields changed, or a shown row whose bound
//   controls the user changed. An unchanged pending row is dropped. If that write fails the row
//   stays pending, the move does not happen and the error is thrown.
// - After a row became current (moves, Refresh, Seek, Bookmark, AddNew) Reposition is raised
//   and bound controls show the row. Delete leaves no current row until the next move; a move
//   from there goes on from the deleted row's place.
// - No statement stays open between calls and every write is committed when it returns.
// - A row one control writes, adds or deletes is told to the program's other controls on the
//   same handle and table (see TableNotice): their grids read their rows again where they show
//   it and a current row they show (not pending) is read again, so that the same user's other
//   lists never hold it as another user's change.
// - Table mode walks the current index (or the stored order, by rowid, when none is set) by key,
//   never by counting, so moves and seeks cost the same on any size of table. After a Seek that
//   matches nothing there is no current row: EOF is true, field reads fail with
//   NoCurrentRecord, and MoveFirst/MoveLast lead back.
// - Query mode reads its rows lazily in pages; positions are counted only as far as read.
class DataControl : public QObject {
    Q_OBJECT

public:
    enum class Mode { Table, Query };
    enum Action {
        MoveFirstAction = 1,
        MovePreviousAction = 2,
        MoveNextAction = 3,
        MoveLastAction = 4,
        AddNewAction = 5,
        UpdateAction = 6,
        DeleteAction = 7,
        FindAction = 8,
        BookmarkAction = 9,
        CloseAction = 10,
    };
    enum class EditMode { None, Edit, AddNew };
    using Bookmark = qint64;  // rowid of the table row

    explicit DataControl(const QString& name, QObject* parent = nullptr);
    ~DataControl() override;  // closes as close() does, without raising events

    // Settings.
    void setDatabaseName(const QString& path);
    QString databaseName() const;
    void setMode(Mode mode);
    Mode mode() const;
    // A table name (table mode) or an SQL text (query mode); values for "?" parameters.
    void setRecordSource(const QString& source, const QVariantList& parameters = {});
    QString recordSource() const;
    QVariantList parameters() const;

    // Opens the record source anew; its first row becomes current; Reposition follows.
    void refresh();
    bool isOpen() const;
    // False while the control is open on a register that takes no writes from this user (a file
    // the user may only read, a server register that grants reading only): the forms then offer
    // no Add, Edit, Delete or Save, and grids no editing. True while it is not open.
    bool writable() const;
    // Opens the record source if it is not open and no refresh was tried yet, reporting a failure
    // through reportError().
    // Called by the bound controls when their form is first shown.
    void openIfNeeded();
    // Validate (close), writes or drops the pending row as for a move, and closes. Failures go to
    // reportError().
    void close();

    // Moves.
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    bool eof() const;
    bool bof() const;
    bool hasCurrentRow() const;

    // Rows.
    void addNew();
    void edit();
    void update();        // commits the pending row; UpdateWithoutEdit when none
    void updateRecord();  // the bound controls' values into the pending or shown row, saved;
                          // raises no Validate; NoCurrentRecord when there is neither
    void cancelUpdate();
    // A row of this control's table that the program wrote through a handle of its own (a
    // transaction of a store): told to the controls on this control's handle as its own write.
    void tellWritten(qint64 rowid);
    void deleteCurrent();  // NoCurrentRecord when there is no current row
    EditMode editMode() const;
    // Whether leaving the row now would write it: a pending or shown row with changed values.
    bool changed() const;

    // Fields of the current (or pending) row by name, without regard to case.
    QVariant field(const QString& name) const;
    void setField(const QString& name, const QVariant& value);  // needs a pending row
    // The record source's fields, then the names of its derived columns.
    QStringList fieldNames() const;
    // Values read with every row beside its fields (see DerivedColumn), from the next refresh on.
    void setDerivedColumns(std::vector<DerivedColumn> columns);
    // The current row's fields as they were read (not as a pending row holds them), for a write
    // made elsewhere that must find the row unchanged.
    std::vector<std::pair<QString, QVariant>> fieldsAsRead() const;

    // Table mode.
    void setIndex(const QString& indexName);  // IndexNotFound for a name the table lacks
    QString index() const;
    void seek(const QString& comparison, const QVariant& key);  // ">=" or "="

    int absolutePosition() const;   // query mode: from 0, -1 for none; table mode: NotSupported
    Bookmark lastModified() const;  // NoCurrentRecord when nothing was saved yet
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // One field of every row, in order, as text, read at once (a lookup list); the field is
    // looked up without regard to case and must be one the source returns (FieldNotFound).
    QStringList columnTexts(const QString& field) const;

    // The rows for a grid: windows read by key, and the grid's unsaved cells.
    RowSource& rowSource() const;

    // Bound controls.
    void bind(FieldBinding* binding);
    void unbind(FieldBinding* binding);

    // The record navigator's buttons and keys: a move begun by the control itself; failures to
    // reportError().
    void navigate(Action action);

    // Events, one handler each, as a form's event procedures.
    std::function<void(int action, bool& save)> onValidate;
    std::function<void()> onReposition;
    std::function<void(int number, const QString& text, int& response)> onError;
    // Raises Error; unless the handler sets response to 0, shows the control's own message
    // through the dialog seam installed for it (see setOwnMessage).
    void reportError(const EngineError& error);
    // How the control shows its own message (the widget layer installs the dialog seam here).
    static void setOwnMessage(std::function<void(const QString& text)> show);

signals:
    void rowChanged();   // the current row, or what bound controls show, changed
    void rowsChanged();  // the set of rows changed (refresh, add, delete): grids reset
    // Another control of the program wrote, added or deleted this row of the same table: a grid
    // that shows it reads its rows again; one that doesn't is left as it is.
    void rowWrittenElsewhere(qint64 rowid);

private:
    friend class RowSource;
    class Impl;
    std::unique_ptr<Impl> d;
    std::unique_ptr<RowSource> rows_;
};

}  // namespace ostrel::store
