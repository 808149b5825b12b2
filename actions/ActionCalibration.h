#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "actions/ActionControls.h"
#include "actions/ActionState.h"
#include "store/calibration/DecisionRule.h"
#include "store/calibration/PointReading.h"

class QLabel;
class QPushButton;

namespace ostrel::store {
class Connection;
}

namespace ostrel::calibration {
class OutOfToleranceMarks;
}  // namespace ostrel::calibration

namespace ostrel::actions {

struct DoneAction;

// The action window's part in calibrations with readings. On the Update tab: "Test Points..."
// defines the points of the scheduled action shown (starting from a copy of its method's
// template while it has none of its own), and, while an action is being done, "Readings..."
// records the readings at them, which Update then stores with the history row. On the History
// Details page: the shown history row's result, and its readings on "Readings...". A user who
// defines no points sees and stores what the window always did.
class ActionCalibration : public QObject {
    Q_OBJECT

public:
    ActionCalibration(const ActionControls& controls, QWidget* form);
    ~ActionCalibration() override;

    void enter(ActionState::Row state);
    void pageBuilt();  // adds the History Details page's part once it is built
    void start();      // Do Action: no readings yet; the points of the action shown
    // The readings recorded, with their rule; an empty Results box takes the result in words.
    void fill(DoneAction& done) const;
    void stored();
    void markOverdue();  // the overdue list's items out of tolerance, as stored now

private:
    store::Connection& db();
    void hideUnusedMarks();
    void editPoints();
    void recordReadings();
    void showHistoryReadings();
    void showHistoryRow();
    qint64 chosenHistoryRow() const;
    void showSummary();

    const ActionControls& c_;
    QWidget* form_;
    std::shared_ptr<store::Connection> db_;
    QPushButton* pointsButton_;
    QPushButton* readingsButton_;
    QLabel* summary_;
    QPushButton* historyButton_ = nullptr;
    bool marksHidden_ = true;  // a column of the History list's marks is hidden
    QLabel* historyResult_ = nullptr;
    calibration::OutOfToleranceMarks* overdueMarks_;
    ActionState::Row state_ = ActionState::Browsing;
    std::vector<store::PointReading> pending_;  // the readings recorded, or the points to read
    store::DecisionRule::Kind rule_ = store::DecisionRule::Kind::Simple;
    QString certificate_;  // the certificate number typed with the readings
    bool recorded_ = false;
};

}  // namespace ostrel::actions
