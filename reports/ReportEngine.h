#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "reports/definition/ReportScope.h"

namespace ostrel::reports {

// The report engine of the reports form (object name CrystalReport1). It reads a report
// definition file, runs its queries on a read-only handle on the database file of its data
// source and hands the produced report to the viewer (ReportViewer). A run gives back status 0
// when the report was produced; any other status (ReportStatus.h) comes with a text fit to show
// to the user unchanged.
class ReportEngine : public QObject {
    Q_OBJECT

public:
    explicit ReportEngine(QObject* parent = nullptr);

    // The data source: gives the database file the reports read (the form's Data1).
    using DataSource = std::function<QString()>;
    void setDataSource(DataSource source);

    void setReportFile(const QString& path);
    // What the next run of a calibration report is for; reset after each run.
    void setScope(const ReportScope& scope) { scope_ = scope; }
    QString reportFile() const { return reportFile_; }

    quint16 run();
    QString lastErrorText() const { return lastErrorText_; }

private:
    DataSource dataSource_;
    QString reportFile_;
    ReportScope scope_;
    QString lastErrorText_;
};

}  // namespace ostrel::reports
