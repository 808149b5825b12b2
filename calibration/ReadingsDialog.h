#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "store/calibration/CalibrationResult.h"
#include "store/calibration/PointReading.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace ostrel::calibration {

// The readings of one calibration, a row per test point: the point with its tolerance, U and
// test uncertainty ratio; the reading as found and, where the instrument was adjusted, as left,
// each with its error (reading - nominal) and whether it is in tolerance under the decision
// rule; where the guard band leaves the reading the instrument was left with indeterminate, the
// user's decision (pass or fail); or why the point has no reading. The overall result is shown
// under the table as the readings are typed. Editable on Do Action, only shown for a history row's
// readings. OK takes the readings only when they can be stored (a reading or a reason at every
// point, once one point has a reading); otherwise the first problem is told through the dialog
// seam.
class ReadingsDialog : public QDialog {
    Q_OBJECT

public:
    ReadingsDialog(const QString& title, store::DecisionRule::Kind rule,
                   const std::vector<store::PointReading>& readings, bool editable,
                   QWidget* parent = nullptr);

    // The readings as OK took them (as given until then); empty when no point has a reading
    // nor a reason.
    const std::vector<store::PointReading>& readings() const { return readings_; }
    // The certificate number typed (shown as stored for a history row's readings); empty: it is
    // derived from the history row when stored.
    QString certificateNumber() const;
    void setCertificateNumber(const QString& number);

    void accept() override;

    enum Column {
        Point,
        Nominal,
        Unit,
        Tolerance,
        U,
        Ratio,
        AsFound,
        FoundError,
        FoundResult,
        AsLeft,
        LeftError,
        LeftResult,
        Decision,  // the user's, where the rule leaves the point indeterminate
        Reason,
        Columns
    };

private:
    void addRow(const store::PointReading& reading);
    void showRow(int row);
    void showDecision(int row, bool indeterminate);
    void showResult();
    void exportCsv();
    // The rows as readings; with *problem the first that can't be stored.
    std::vector<store::PointReading> typed(QString* problem) const;

    store::DecisionRule::Kind rule_;
    bool editable_;
    QTableWidget* table_;
    QLabel* result_;
    QLineEdit* certificate_;
    std::vector<store::TestPoint> points_;  // a row's
    std::vector<store::PointReading> readings_;
};

}  // namespace ostrel::calibration
