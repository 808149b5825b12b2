#pragma once

#include <QDialog>
#include <vector>

#include "store/audit/AuditEntries.h"

namespace ostrel::audit {

// "Changes...": the audit trail of one record, one line for each field a change touched: when
// (in the short date form and the time, UTC), who, through what program, what was done, the
// field, and its old and new values.
class ChangesDialog : public QDialog {
    Q_OBJECT

public:
    ChangesDialog(QWidget* parent, const QString& title,
                  const std::vector<store::AuditEntries::Line>& lines);

    // Reads the row's trail from the register and shows it (modal); a register that can't be
    // read is told through the dialog seam.
    static void showFor(QWidget* parent, const QString& registerPath, const QString& table,
                        qint64 row);
};

// Installs showFor as the program's RecordChanges view.
void registerAuditViews();

}  // namespace ostrel::audit
