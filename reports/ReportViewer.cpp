/*
 * Keeps one program-wide pointer to a viewer it doesn't own, and falls back to a print preview
 * when none is installed.
 */
#include "reports/ReportViewer.h"

#include "reports/PrintPreviewViewer.h"

namespace ostrel::reports {

namespace {
ReportViewer* installed = nullptr;
}

ReportViewer& ReportViewer::current() {
    static PrintPreviewViewer preview;
    return installed ? *installed : preview;
}

void ReportViewer::install(ReportViewer* viewer) {
    installed = viewer;
}

}  // namespace ostrel::reports
