#pragma once

#include "widgets/form/Form.h"

class QGridLayout;

namespace ostrel::store {
class DataControl;
}
namespace ostrel::widgets {
class HelpInvoker;
}

namespace ostrel::reports {

class ReportEngine;

// reportsform: one button per report, the report engine behind them, Quit back to the main menu.
class ReportsForm : public widgets::Form {
    Q_OBJECT

public:
    explicit ReportsForm(QWidget* parent = nullptr);

    void load() override;
    Placement placement() const override { return Placement::Centred; }

private:
    void runReport(int number);
    void runFirstReport();
    void runCalibrationReport(int number);
    static constexpr int CertificateReport = 18;
    static constexpr int FailedCalibrationsReport = 19;
    static constexpr int AuditTrailReport = 20;  // opens the Audit Trail window
    void quit();
    void addLabelButtons(QGridLayout* grid, int row);  // Item Labels, Calibration Due

    store::DataControl* itemRecords_;  // the register the reports read
    ReportEngine* engine_;
    widgets::HelpInvoker* help_;
};

}  // namespace ostrel::reports
