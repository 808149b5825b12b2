/*
 * Hands out the installed viewer or, without one, a shared preview viewer.
 */
#include "reports/preview/ReportViewer.h"

#include "reports/preview/PrintPreviewViewer.h"

namespace ostrel::reports {

namespace {
// Not owned: it must outlive its installation.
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
