/*
 * Turns a SQLite result code, its message and the file's path into the EngineError the caller
 * sees. translate() picks the branch by result code. Constraint and general errors are then read
 * out of the wording of SQLite's message, while refused writes, I/O errors and failed opens are
 * explained by looking at the file and its folder on disk at that moment. A message that fits none
 * of the known wordings still gives an error that carries the raw text. A change in SQLite's
 * wording would therefore cost the table and field names, not the error itself.
 */
#include "store/engine/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "store/base/ErrorNumbers.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/schema/RuleErrors.h"
#include "store/schema/UniqueGuards.h"

namespace ostrel::store {

namespace {

// A unique index is made on a text field's key ("item_key"): the message names the field.
QString fieldOfKey(const QString& column) {
    // The 4 is the length of "_key": "item_key" becomes "item", and a column without that ending
    // comes back unchanged.
    return column.endsWith(QLatin1String("_key")) ? column.chopped(4) : column;
}

// A unique field's guard ("itemtable_item_unique") names its table's rule.
QString tableOfGuard(const QString& table, const QString& field) {
    // The empty table name makes guardTable() give the ending alone. With the field "item",
    // "itemtable_item_unique" loses "_item_unique" and becomes "itemtable"; a table without the
    // ending is already the rule's own table and stays whole.
    const QString guard = UniqueGuards::guardTable(QString(), field);  // "_item_unique"
    return table.endsWith(guard) ? table.chopped(guard.size()) : table;
}

// The three prefixes must match SQLite's text exactly, the space after the colon included, since
// what follows them is cut out by length and used as a name.
EngineError constraintError(const QString& message) {
    const QString check = QStringLiteral("CHECK constraint failed: ");
    const QString unique = QStringLiteral("UNIQUE constraint failed: ");
    const QString notNull = QStringLiteral("NOT NULL constraint failed: ");
    if (message.startsWith(check))
        return RuleErrors::ofConstraint(message.mid(check.size()), message);
    if (message.startsWith(unique)) {
        // "UNIQUE constraint failed: itemtable.item_key" splits into "itemtable" and "item_key",
        // reported as a duplicate in the field "item". An index over two columns reads "t.a, t.b"
        // and splits into three parts, so no single field can be named and the error falls through
        // to refused().
        const QStringList parts = message.mid(unique.size()).split('.');
        if (parts.size() == 2)
            return RuleErrors::duplicate(tableOfGuard(parts[0], fieldOfKey(parts[1].trimmed())),
                                         fieldOfKey(parts[1].trimmed()));
    } else if (message.startsWith(notNull)) {
        const QStringList parts = message.mid(notNull.size()).split('.');
        if (parts.size() == 2) return RuleErrors::required(parts[0], parts[1]);
    }
    // Reached by every other constraint, such as a foreign key or a trigger's own message, and by
    // names that did not split in two.
    return RuleErrors::refused(message);
}

EngineError generalError(const QString& message) {
    const QString noTable = QStringLiteral("no such table: ");
    const QString noColumn = QStringLiteral("no such column: ");
    // "table historytable has no column named item"
    static const QRegularExpression noColumnNamed(
        QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    // The message names the table first and our text names the field first, so the captures are
    // passed in the order 2, 1: the example above reads "There is no field 'item' in the table
    // 'historytable'."
    if (const auto m = noColumnNamed.match(message); m.hasMatch())
        return EngineError(errors::FieldNotFound,
                           QStringLiteral("There is no field '%1' in the table '%2'.")
                               .arg(m.captured(2), m.captured(1)));
    if (message.startsWith(noTable))
        return EngineError(errors::TableNotFound,
                           QStringLiteral("The table '%1' does not exist in the database file.")
                               .arg(message.mid(noTable.size())));
    if (message.startsWith(noColumn))
        return EngineError(
            errors::FieldNotFound,
            QStringLiteral("There is no field '%1'.").arg(message.mid(noColumn.size())));
    // SQLITE_ERROR is SQLite's general code, so a syntax error in a statement ends here too, with
    // its message whole.
    return EngineError(errors::Unknown, QStringLiteral("Database engine error: %1.").arg(message));
}

// The file a handle had open is no longer at its path.
EngineError movedError(const QString& path) {
    return EngineError(
        errors::FileNotFound,
        QStringLiteral("The database file %1 was deleted or moved while it was open.").arg(path));
}

// A write the system refused: the file itself, or the folder that must take its journal, is
// read-only, or the file is no longer there. Nothing when the file and its folder are writable.
std::optional<EngineError> writeRefused(const QString& path) {
    const QFileInfo file(path);
    // Tested first because isWritable() is false for a missing file as well, which would then be
    // reported as read-only.
    if (!file.exists()) return movedError(path);
    if (!file.isWritable())
        return EngineError(errors::ReadOnly,
                           QStringLiteral("The database file %1 is read-only.").arg(path));
    // SQLite makes its rollback journal beside the database file, so a writable file in a folder
    // that can't be written still refuses changes.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return EngineError(errors::ReadOnly,
                           QStringLiteral("The folder %1 is read-only: changes to the database "
                                          "file %2 can't be saved there.")
                               .arg(folder.filePath(), file.fileName()));
    return std::nullopt;
}

}  // namespace

EngineError SqliteErrors::moved(const QString& path) {
    return movedError(path);
}

EngineError SqliteErrors::translate(int resultCode, const QString& message, const QString& path) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xff is 8, SQLITE_READONLY. Plain and extended codes thus reach the same case.
    switch (resultCode & 0xff) {
        case SQLITE_CONSTRAINT:
            return constraintError(message);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return EngineError(errors::Locked,
                               QStringLiteral("The database file %1 is busy: another user or "
                                              "program has it locked.")
                                   .arg(path));
        // SQLite gives one code for both kinds of stop; stopRequested() is asked at the time of
        // translation to choose between the two texts.
        case SQLITE_INTERRUPT:
            return EngineError(
                errors::Unknown,
                HandleSafety::stopRequested()
                    ? QStringLiteral("The work on the database file %1 was stopped.").arg(path)
                    : QStringLiteral("A statement on the database file %1 was stopped: it did "
                                     "more work than any of this system's statements does.")
                          .arg(path));
        case SQLITE_CORRUPT:
            return EngineError(
                errors::DatabaseDamaged,
                QStringLiteral("The database file %1 is damaged (%2).").arg(path, message));
        case SQLITE_NOTADB:
            return EngineError(
                errors::NotADatabase,
                QStringLiteral("The file %1 is not a database of this system.").arg(path));
        case SQLITE_READONLY:
            // Compared with the unmasked code, as the mask has dropped this detail. The test also
            // covers a file that was moved and replaced by another at the same path, which the
            // existence check in writeRefused() would not notice.
            if (resultCode == SQLITE_READONLY_DBMOVED) return movedError(path);
            // SQLite's refusal stands even when the file and its folder both look writable, so the
            // fallback is still ReadOnly.
            return writeRefused(path).value_or(EngineError(
                errors::ReadOnly, QStringLiteral("The database file %1 is read-only.").arg(path)));
        case SQLITE_FULL:
            return EngineError(
                errors::DiskFull,
                QStringLiteral("The disk is full: there is no room to write %1.").arg(path));
        case SQLITE_IOERR:
            // A missing file or a lack of write permission explains more than "disk error", so it
            // is looked for first.
            if (const auto refused = writeRefused(path)) return *refused;
            return EngineError(
                errors::IoError,
                QStringLiteral("Disk error on the database file %1 (%2).").arg(path, message));
        case SQLITE_CANTOPEN:
            // Tested before writeRefused(), which would say that a missing file was moved while
            // open, though here it may never have been opened.
            if (!QFileInfo::exists(path))
                return EngineError(errors::FileNotFound,
                                   QStringLiteral("The database file %1 was not found.").arg(path));
            // A journal that can't be created in a read-only folder also comes back as
            // SQLITE_CANTOPEN, although the database file itself is there.
            if (const auto refused = writeRefused(path)) return *refused;
            return EngineError(
                errors::IoError,
                QStringLiteral("Couldn't open the database file %1 (%2).").arg(path, message));
        case SQLITE_ERROR:
            return generalError(message);
        default:
            return EngineError(errors::Unknown,
                               QStringLiteral("Database engine error: %1.").arg(message));
    }
}

}  // namespace ostrel::store
