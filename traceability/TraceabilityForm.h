#pragma once

#include <memory>

#include "widgets/form/Form.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace ostrel::store {
class Connection;
}

namespace ostrel::traceability {

// The traceability window: the open impact reviews (shown and printed), and, for any standard
// and any window of dates, the calibrations it may have made wrong ("where was this standard
// used?"), followed through every item it calibrated.
class TraceabilityForm : public widgets::Form {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("traceability"); }

    explicit TraceabilityForm(QWidget* parent = nullptr);
    ~TraceabilityForm() override;

    void load() override;
    Placement placement() const override { return Placement::Centred; }

private:
    void refillReviews();
    void showReviewClicked();
    void printReviewsClicked();
    void findClicked();
    void printWhereUsedClicked();
    bool readWindow(QString& from, QString& to);  // false, told once, for a date not understood
    store::Connection& db();

    std::unique_ptr<store::Connection> db_;
    QTreeWidget* reviews_;
    QComboBox* standard_;
    QLineEdit* from_;
    QLineEdit* to_;
    QTreeWidget* whereUsed_;
};

}  // namespace ostrel::traceability
