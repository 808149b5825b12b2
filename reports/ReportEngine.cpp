/*
 * Turns a definition file and a data source into a report for the viewer, and turns exceptions on
 * the way into a status and a text. The setters only store what run() uses later, so they must be
 * called before it.
 */
#include "reports/ReportEngine.h"

#include <memory>
#include <utility>

#include "reports/definition/ReportDefinitionReader.h"
#include "reports/layout/ProducedReport.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/preview/ReportViewer.h"
#include "store/base/Clock.h"
#include "store/base/EngineError.h"

namespace ostrel::reports {

ReportEngine::ReportEngine(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CrystalReport1"));
}

void ReportEngine::setDataSource(DataSource source) {
    dataSource_ = std::move(source);
}

void ReportEngine::setReportFile(const QString& path) {
    reportFile_ = path;
}

quint16 ReportEngine::run() {
    // Cleared first, so that a successful run doesn't leave the text of an earlier failure behind.
    lastErrorText_.clear();
    try {
        // With no data source set, the report gets an empty database path.
        auto report = std::make_shared<const ProducedReport>(
            ReportDefinitionReader::read(reportFile_), dataSource_ ? dataSource_() : QString(),
            store::Clock::today(), std::exchange(scope_, {}));
        // The counting pass reads every row once: whatever the database refuses shows here,
        // before a window opens.
        report->countPages();
        ReportViewer::current().present(std::move(report));
        return status::Produced;
    } catch (const ReportFailure& failure) {
        // A ReportFailure brings its own status and a complete sentence, so both pass through
        // without a lead-in.
        lastErrorText_ = failure.text();
        return failure.status();
    } catch (const store::EngineError& error) {
        lastErrorText_ = QStringLiteral("The report could not be produced: %1").arg(error.text());
        return status::DatabaseError;
    } catch (const std::exception& error) {
        lastErrorText_ = QStringLiteral("The report could not be produced: %1")
                             .arg(QString::fromUtf8(error.what()));
        return status::OutputFailed;
    }
}

}  // namespace ostrel::reports
