#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "actions/ActionControls.h"
#include "actions/ActionState.h"
#include "store/rules/OverdueQuery.h"
#include "widgets/form/Form.h"

namespace ostrel::actions {

class ActionCalibration;
class ActionTraceability;
class DoneActionStore;

// The action maintenance window "ostform": scheduled actions are entered, edited, found and
// deleted in the upper frame, done on the Update tab, and shown with their item's details,
// history and other actions in the item browser, beside the list of everything overdue.
class ActionForm : public widgets::Form {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("ostform"); }

    explicit ActionForm(QWidget* parent = nullptr);
    ~ActionForm() override;

    void load() override;
    Placement placement() const override { return Placement::Maximised; }
    // Another form opening this one on a scheduled action (ActionRowHook.cpp).
    bool showRow(const QString& table, qint64 rowid) override;

    // The control of that name. The item browser's pages are built when first shown; asking for
    // a control that is not there yet builds them all.
    QObject* control(const QString& name);

protected:
    void unload() override;
    bool mayClose() override;
    bool opensWhenShown(const store::DataControl& control) const override;

private:
    void connectHandlers();
    void connectOrderButtons();
    void connectChanges();
    void connectHistoryChanges();
    void correctDoneAction();
    void fillPage(int index);  // builds a browser page on first need, in the current state
    void enter(ActionState::Row state);
    // Validate of the scheduled actions: whatever leaves a pending row writes it only through the
    // due-date rule, and a done action only through its own Update.
    void validateAction(int action, bool& save);

    void writeHeldLines();

    // Action entry.
    void addClicked();
    void editClicked();
    void saveClicked();
    void updateClicked();
    void findClicked();
    void deleteClicked();
    void indexChosen(const QString& indexName);
    void runDueDateRule();
    void showStoredDoer();

    // Doing an action.
    void doActionClicked();
    void updateDoneClicked();
    void storeDoneAction();

    // Overdue list and item browser.
    void reposition();
    void showItemDetails();
    void showItemActions(const QVariant& item);
    void rebuildOverdueList(store::OverdueQuery::Ending ending);
    // A list on a browser page not built yet is read when its page is built, with the record
    // source it has then: nobody sees it before.
    void refreshList(store::DataControl* list);
    void readListsOfBuiltPages();
    void orderItems(const QString& source);

    ActionControls controls_;
    std::unique_ptr<DoneActionStore> doneStore_;
    ActionCalibration* calibration_;  // the window's part in calibrations with readings
    std::unique_ptr<ActionTraceability> traceability_;  // nullptr without traceability windows
    ActionState::Row state_ = ActionState::Browsing;
    bool repositionQuiet_ = false;  // while the row just done is shown again
    // While Load moves to its first row, the item's lists wait for the row Load ends on, and the
    // overdue list for Load's own, sorted one: each list is read once.
    bool loading_ = false;
    bool detailsPending_ = false;
    std::vector<store::DataControl*> unread_;  // lists waiting for their page
};

}  // namespace ostrel::actions
