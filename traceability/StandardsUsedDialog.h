#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

#include "store/traceability/StandardUse.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ostrel::store {
class Connection;
}

namespace ostrel::traceability {

// Which standards were used for a calibration: every standard of the register (but the item
// calibrated) with its state on the action's date; the standards ticked are the ones used. A
// standard not fit for use that day (overdue, last failed, not calibrated by then) is taken only
// with the reason typed for it.
class StandardsUsedDialog : public QDialog {
    Q_OBJECT

public:
    StandardsUsedDialog(store::Connection& db, const QString& item, const QDate& day,
                        const store::StandardUses& chosen, QWidget* parent = nullptr);
    ~StandardsUsedDialog() override;

    store::StandardUses uses() const;

    void accept() override;  // refuses, with one message, a use that needs a reason still

private:
    void fill(const store::StandardUses& chosen);
    void rowChanged();
    void reasonEdited(const QString& text);

    store::Connection& db_;
    QString item_;  // the item calibrated, which is never its own standard
    QDate day_;
    QLabel* caption_;
    QTreeWidget* list_;
    QLineEdit* reason_;
};

}  // namespace ostrel::traceability
