/*
 * Shows the audit trail of one record in a read-only table. registerAuditViews hands showFor to
 * the RecordChanges seam, so code that asks for a record's changes needs no link to this window.
 * showFor reads the trail from the register first and only then builds the dialog, whose
 * constructor copies every line into the grid. The dialog therefore works on a snapshot and does
 * not touch the register itself.
 */
#include "audit/ChangesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "audit/ChangesObjectNames.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/layout/RegisterOpener.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/RecordChanges.h"

namespace ostrel::audit {

namespace {

using Names = ChangesObjectNames;

// Splits a stored ISO timestamp into the short date and a time without milliseconds:
// 2026-03-10T14:05:09.123 gives 14:05:09 after the date. No time zone conversion is made, so the
// column's UTC label relies on the stored value being UTC. Text that doesn't parse is shown as it
// stands rather than dropped.
QString when(const QString& at) {
    const QDateTime t = QDateTime::fromString(at, Qt::ISODateWithMs);
    if (!t.isValid()) return at;
    return store::ShortDate::format(t.date()) + ' ' + t.time().toString(QStringLiteral("HH:mm:ss"));
}

// Any operation other than insert or delete, an unknown one included, reads as changed.
QString what(const QString& op) {
    if (op == QLatin1String("insert")) return QObject::tr("added");
    if (op == QLatin1String("delete")) return QObject::tr("deleted");
    return QObject::tr("changed");
}

}  // namespace

ChangesDialog::ChangesDialog(QWidget* parent, const QString& title,
                             const std::vector<store::AuditEntries::Line>& lines)
    : QDialog(parent) {
    setObjectName(Names::Window);
    setWindowTitle(tr("Changes"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(Names::Heading);
    layout->addWidget(heading);
    // The order here must match the cells built for each line below; the grid takes its column
    // count from this list, and setItem ignores a cell outside the grid.
    const QStringList headers{tr("When (UTC)"), tr("Who"), tr("Through"), tr("What"),
                              tr("Field"),      tr("Old"), tr("New"),     tr("Reason")};
    auto* grid = new QTableWidget(int(lines.size()), int(headers.size()), this);
    grid->setObjectName(Names::ChangesGrid);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    heading->setBuddy(grid);
    for (int r = 0; r < int(lines.size()); ++r) {
        const auto& l = lines[std::size_t(r)];
        // An empty name is shown as unknown, so an entry with nobody recorded doesn't look like a
        // display error.
        const QStringList cells{when(l.at), l.who.isEmpty() ? tr("(unknown)") : l.who,
                                l.through,  what(l.op),
                                l.field,    l.before,
                                l.after,    l.reason};
        // The grid takes ownership of each item.
        for (int c = 0; c < cells.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Widths are measured from the contents, so this has to follow the filling; the last column,
    // Reason, then takes whatever width is left.
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes a click emit the box's rejected signal, which is what closes the
    // dialog through the connection below.
    QPushButton* close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(Names::CloseButton);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 420);
}

void ChangesDialog::showFor(QWidget* parent, const QString& registerPath, const QString& table,
                            qint64 row) {
    std::vector<store::AuditEntries::Line> lines;
    try {
        // The connection lives only inside the try block, so it is gone before the modal dialog
        // runs and isn't held while the user reads.
        store::Connection db =
            store::RegisterOpener::open(registerPath, store::Connection::Access::ReadOnly);
        lines = store::AuditEntries::ofRow(db, table, row);
    } catch (const store::EngineError& e) {
        widgets::Dialogs::inform(e.text());
        // After a failed open or read no window appears, so an error can't be mistaken for a
        // record without changes.
        return;
    }
    // A row with no entries still opens the window, with an empty grid and a count of 0 in the
    // heading.
    ChangesDialog dialog(parent,
                         tr("Changes of row %1 of %2: %3 lines, oldest first.")
                             .arg(row)
                             .arg(table)
                             .arg(lines.size()),
                         lines);
    dialog.exec();
}

void registerAuditViews() {
    widgets::RecordChanges::setViewer(&ChangesDialog::showFor);
}

}  // namespace ostrel::audit
