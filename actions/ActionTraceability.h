#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "store/traceability/StandardUse.h"

class QLabel;
class QPushButton;

namespace ostrel::store {
class Connection;
}

namespace ostrel::actions {

struct ActionControls;

// The action window's traceability controls, when the program has the traceability windows
// (widgets::TraceabilityHooks): on the Update tab, the standards used on the action being done
// ("Standards Used...", and the list chosen); on the History page, the attachments of the
// history row shown.
class ActionTraceability : public QObject {
    Q_OBJECT

public:
    // nullptr when the program has no traceability windows.
    static std::unique_ptr<ActionTraceability> make(ActionControls& controls, QWidget* form);
    ActionTraceability(ActionControls& controls, QWidget* form);
    ~ActionTraceability() override;

    // Called after a browser page is built: the History page gets its Attachments button.
    void pageBuilt();
    // A new Do Action starts with no standards chosen.
    void start();
    // Whether the chosen standards may be recorded for an action on the date typed: a standard
    // not fit for use on that date is asked a reason for; false (nothing to store) when the user
    // gives none.
    bool mayStore(const QString& actualDate);
    const store::StandardUses& uses() const { return uses_; }
    // After a stored action: the choice is cleared and an impact review opened by it is shown.
    void stored(qint64 reviewId);

private:
    void chooseClicked();
    void historyAttachmentsClicked();
    void showUses();
    store::Connection& db();

    ActionControls& c_;
    QWidget* form_;
    QPushButton* chooseButton_ = nullptr;
    QLabel* usesText_ = nullptr;
    QPushButton* historyAttachmentsButton_ = nullptr;
    store::StandardUses uses_;
    std::unique_ptr<store::Connection> db_;
};

}  // namespace ostrel::actions
