/*
 * Builds the preview window: a tool bar of commands above the scrolling pages. The constructor
 * first runs the whole report through a counting sink, and that extent tells PageView how many
 * pages to lay out. Commands act on PageView or on the report itself, while the scroll bar's
 * changes come back to refresh the page label. Printing and saving produce the report afresh from
 * the shared report object instead of using the preview's images. Report failures end in a message
 * and leave the window open.
 */
#include "reports/preview/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "reports/layout/ProducedReport.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/output/CountingSink.h"
#include "reports/preview/PageView.h"
#include "widgets/form/ScreenFit.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"
#include "widgets/seams/Progress.h"

namespace ostrel::reports {

namespace {
// A full pass over the report that paints nothing. On failure the user is told and an empty extent
// is returned, so the window can still be built.
ReportExtent counted(const ProducedReport& report) {
    try {
        CountingSink counter;
        return report.produce(counter, report.pageSize());
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
        return {};
    }
}
}  // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ProducedReport> report)
    : report_(std::move(report)) {
    // The window is created with new and has no owner, so closing it must free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(report_->definition().title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("commands"));
    layout->addWidget(bar);
    // The count runs here, before the window is shown, so a long report delays its opening.
    pages_ = new PageView(report_, counted(*report_), this);
    layout->addWidget(pages_, 1);
    // A command on the bar, its keys working anywhere in the window; the first key is named in
    // the button's tip.
    auto add = [&](const char* name, const QString& text, QList<QKeySequence> keys, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // The desktop's standard keys may be among the others: each key is bound once, as a
        // key bound twice to one command would be refused as ambiguous.
        QList<QKeySequence> distinct;
        // A standard key may have no binding on the platform and comes out empty; such keys are
        // left out.
        for (const QKeySequence& k : keys)
            if (!k.isEmpty() && !distinct.contains(k)) distinct << k;
        action->setShortcuts(distinct);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString(text).remove(QStringLiteral("...")),
                                          keys.first().toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, slot);
        if (QWidget* button = bar->widgetForAction(action)) {
            // Tab reaches the button, but a click leaves the focus where it was, so the pages keep
            // the scrolling keys.
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(QString(text).remove(QStringLiteral("...")));
        }
        return action;
    };
    using K = QKeySequence;
    // The order of these calls is the order on the bar; the page label is put between First Page
    // and Last Page that way.
    add("print", QStringLiteral("Print..."), {K::Print}, &ReportPreview::print);
    bar->addSeparator();
    add("zoomout", QStringLiteral("Zoom Out"), {K::ZoomOut, K(Qt::CTRL | Qt::Key_Minus)},
        [this] { pages_->zoomBy(1 / 1.25); });
    add("zoomin", QStringLiteral("Zoom In"),
        {K::ZoomIn, K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)},
        [this] { pages_->zoomBy(1.25); });
    bar->addSeparator();
    add("firstpage", QStringLiteral("First Page"), {K(Qt::Key_Home), K(Qt::CTRL | Qt::Key_Home)},
        [this] { pages_->showPage(1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pagelabel"));
    bar->addWidget(pageLabel_);
    add("lastpage", QStringLiteral("Last Page"), {K(Qt::Key_End), K(Qt::CTRL | Qt::Key_End)},
        [this] { pages_->showPage(pages_->pageCount()); });
    add("gotopage", QStringLiteral("Go to Page..."), {K(Qt::CTRL | Qt::Key_G)},
        &ReportPreview::goToPage);
    bar->addSeparator();
    add("saveaspdf", QStringLiteral("Save as PDF..."), {K::Save}, &ReportPreview::saveAsPdf);
    bar->addSeparator();
    add("close", QStringLiteral("Close"), {K(Qt::Key_Escape)}, &QWidget::close);
    // Scrolling by wheel, keys or a command moves this bar, so the label needs no other trigger.
    connect(pages_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::showPage);
    // The signal is emitted from within a paint event. Queued, the message opens only after the
    // painting is over, as a dialog's event loop must not run inside it.
    connect(
        pages_, &PageView::failed, this,
        [](const QString& text) { widgets::Dialogs::inform(text); }, Qt::QueuedConnection);
    // F1: the help on reports and their preview.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [] { widgets::HelpInvoker::showTopic(QStringLiteral("reports")); });
    // Fills the label for the first time; after this it changes only when the bar moves.
    showPage();
    // Lets the arrow and paging keys scroll from the start.
    pages_->setFocus();
    resize(900, 700);
    widgets::ScreenFit::fit(this);  // never larger than the screen
}

ReportPreview::~ReportPreview() = default;

// Refreshes the label only; the scrolling is done by PageView's method of the same name. A report
// without pages reads "Page 0 of 0".
void ReportPreview::showPage() {
    pageLabel_->setText(QStringLiteral("  Page %1 of %2  ")
                            .arg(pages_->pageCount() ? pages_->currentPage() : 0)
                            .arg(pages_->pageCount()));
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the report's own paper and orientation.
    printer.setPageLayout(report_->pageLayout());
    printer.setDocName(report_->definition().title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        // The layout is read back from the printer, since the user may have changed it in the
        // dialog. The area is passed in points, the unit the sinks work in.
        report_->paint(printer, printer.pageLayout().paintRect(QPageLayout::Point).size());
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

void ReportPreview::goToPage() {
    const QString typed =
        widgets::Dialogs::ask(QStringLiteral("Go to page (1 to %1):").arg(pages_->pageCount()));
    bool number = false;
    const int page = typed.trimmed().toInt(&number);
    // Text that is not a whole number, empty included, leaves the view alone. A number out of
    // range is clamped by PageView: 99 of 12 pages shows page 12.
    if (number) pages_->showPage(page);
}

// A long report takes a while: the pages saved are shown as they go, and Cancel stops with the
// file as it was.
void ReportPreview::saveAsPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = widgets::FileDialogs::saveFileName(
        QStringLiteral("Save Report as PDF"),
        folder + QLatin1Char('/') + report_->definition().title + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf)"));
    // No file was chosen.
    if (path.isEmpty()) return;
    const QString title = QStringLiteral("Save as PDF");
    auto progress = widgets::Progress::open(
        {title, QStringLiteral("Saving \"%1\"").arg(report_->definition().title),
         pages_->pageCount(), true});
    // The hourglass must be taken back on both ways out below, after a failure and after the
    // normal end.
    widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
    int saved = 0;
    try {
        // Called as the pages are begun, counted from 1; returning false asks for the saving to
        // stop.
        saved = report_->savePdf(path, [&](int page, int pages) {
            // The first call brings the page count of this pass, which replaces the preview's
            // count in the progress display. Title and path go into one arg call, so that a "%3"
            // within the title is not taken for a placeholder.
            if (page == 1)
                progress->stage(QStringLiteral("Saving the %1 pages of \"%2\" to %3")
                                    .arg(pages)
                                    .arg(report_->definition().title, path),
                                pages);
            progress->advance(page);
            return !progress->cancelled();
        });
    } catch (const ReportFailure& failure) {
        // The progress display and the hourglass go before the message, which would otherwise wait
        // for an answer beneath them.
        progress.reset();
        widgets::Pointer::set(widgets::Pointer::Shape::Default);
        widgets::Dialogs::inform(failure.text());
        return;
    }
    progress.reset();
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
    // A count of zero, with nothing saved, ends without a message.
    if (saved > 0)
        widgets::Dialogs::inform(
            QStringLiteral("Saved %1 %2 to %3")
                .arg(saved)
                .arg(saved == 1 ? QStringLiteral("page") : QStringLiteral("pages"), path));
}

}  // namespace ostrel::reports
