#pragma once

#include "reports/definition/ReportScope.h"
#include "widgets/form/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace ostrel::reports {

class AuditTrailModel;
class ReportEngine;

// The Audit Trail window, which the reports form's "Audit Trail" opens: the changes recorded from
// one day to another (UTC), of one table or all, by one user or all; Show lists them, Preview
// runs the report of the same entries (print and PDF from its preview), Export CSV... saves them
// as a CSV file. The last 30 days unless changed.
class AuditTrailWindow : public widgets::Form {
    Q_OBJECT

public:
    explicit AuditTrailWindow(QWidget* parent = nullptr);

    static QString formName();
    static constexpr int ReportNumber = 20;
    void load() override;

private:
    // The scope as the fields give it; none (and the user told) when a date is no date.
    std::optional<ReportScope> scope();
    void showEntries();
    void showCount();  // how many entries the list holds, and whether more follow
    void preview();
    void exportCsv();

    QString registerPath_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* table_;
    QLineEdit* user_;
    QTableView* entries_;
    QLabel* count_;
    AuditTrailModel* model_;
    ReportEngine* engine_;
};

}  // namespace ostrel::reports
