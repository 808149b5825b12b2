#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "store/calibration/DecisionRule.h"
#include "store/calibration/TestPoint.h"

class QComboBox;
class QTableWidget;

namespace ostrel::calibration {

// Edits a list of test points: each row a point's name, nominal value, unit, tolerance (± an
// amount, ± % of reading, ± % of span with the span, or lower and upper limits), and the
// optional U and k, with the test uncertainty ratio shown beside. A method's points come with
// its decision rule. Numbers are typed and shown in the user's locale. OK takes the points only
// when every row can be used; otherwise the first problem is told through the dialog seam and
// the dialog stays.
class TestPointsDialog : public QDialog {
    Q_OBJECT

public:
    // rule: the method's decision rule, shown for choosing; none for a scheduled action's points.
    TestPointsDialog(const QString& title, const std::vector<store::TestPoint>& points,
                     std::optional<store::DecisionRule::Kind> rule, QWidget* parent = nullptr);

    std::vector<store::TestPoint> points() const { return points_; }
    store::DecisionRule::Kind rule() const;

    void accept() override;

    enum Column { Name, Nominal, Unit, Kind, Amount, Span, Lower, Upper, U, K, Ratio, Columns };

private:
    void addRow(const store::TestPoint& point);
    void removeRow();
    void kindChanged(int row);
    void showRatio(int row);
    // The point a row holds; an empty text and the row's problem when it holds none.
    std::optional<store::TestPoint> pointAt(int row, QString* problem) const;

    QTableWidget* table_;
    QComboBox* rule_ = nullptr;
    std::vector<store::TestPoint> points_;
};

}  // namespace ostrel::calibration
