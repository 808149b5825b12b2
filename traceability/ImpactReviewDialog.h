#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace ostrel::store {
class Connection;
}

namespace ostrel::traceability {

// One impact review: the calibrations a failed calibration may have affected (the failed item's
// own history since its last pass, and every calibration made with it or, through the chain,
// with items it calibrated), an evaluation for each if the user likes, and the review's own
// evaluation and decision, which close it.
class ImpactReviewDialog : public QDialog {
    Q_OBJECT

public:
    ImpactReviewDialog(const QString& registerPath, qint64 reviewId, QWidget* parent = nullptr);
    ~ImpactReviewDialog() override;

signals:
    void reviewChanged();

private:
    void refill();
    void rowChanged();
    void recordRowClicked();
    void closeReviewClicked();

    std::unique_ptr<store::Connection> db_;
    qint64 reviewId_;
    QLabel* caption_;
    QTreeWidget* affected_;
    QLineEdit* rowEvaluation_;
    QPushButton* recordRow_;
    QPlainTextEdit* evaluation_;
    QLineEdit* decision_;
    QPushButton* closeReview_;
};

}  // namespace ostrel::traceability
