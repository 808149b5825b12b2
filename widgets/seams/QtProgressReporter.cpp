/*
 * Shows the progress of long work in a Qt dialog. A report stores its text and numbers under the
 * mutex, then changed() either repaints at once on the window's thread or queues a repaint to it,
 * where show() copies the values into the dialog. Event filters on the dialog and the application
 * refuse closing and hold back input to other windows.
 */
#include "widgets/seams/QtProgressReporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>

namespace ostrel::widgets {

namespace {
// The bar counts in thousandths: steps may be more than an int holds.
constexpr int kBarRange = 1000;
// How often work on the window's thread lets the window repaint.
constexpr int kRepaintMs = 50;

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

bool onWindowThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}
}  // namespace

QtProgressReporter::QtProgressReporter(const Progress::Job& job)
    : cancellable_(job.cancellable), text_(job.text), steps_(job.steps) {
    auto* dialog = new QProgressDialog(QApplication::activeWindow());
    dialog_ = dialog;
    dialog->setObjectName(QStringLiteral("progressDialog"));
    dialog->setWindowTitle(job.title);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset and hide itself once the bar is full, though another stage
    // may follow.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(job.title) * 2 + 120);
    if (!cancellable_) dialog->setCancelButton(nullptr);
    connect(dialog, &QProgressDialog::canceled, this, [this] {
        if (cancellable_) cancelled_ = true;
    });
    dialog->installEventFilter(this);
    qApp->installEventFilter(this);
    show();
    dialog->setMinimumDuration(400);
}

QtProgressReporter::~QtProgressReporter() {
    // No filtering while the dialog goes: hiding it on its way out still sends events.
    if (qApp) qApp->removeEventFilter(this);
    QProgressDialog* dialog = dialog_.data();
    // Cleared before the delete, so a filter call or show() made while the dialog goes finds no
    // dialog and returns.
    dialog_.clear();
    if (dialog) {
        dialog->removeEventFilter(this);
        delete dialog;
    }
}

void QtProgressReporter::stage(const QString& text, qint64 steps) {
    {
        // The lock ends with this block: changed() may call show(), which takes the same mutex and
        // would otherwise wait for itself.
        std::lock_guard lock(mutex_);
        text_ = text;
        steps_ = steps;
        done_ = 0;
    }
    changed(true);
}

void QtProgressReporter::advance(qint64 done) {
    {
        std::lock_guard lock(mutex_);
        done_ = done;
    }
    changed(false);
}

void QtProgressReporter::changed(bool now) {
    if (onWindowThread()) {
        // A new stage is painted regardless; an advance within 50 ms of the last repaint is only
        // stored and shows with the next one.
        if (!now && sinceShown_.isValid() && sinceShown_.elapsed() < kRepaintMs) return;
        show();
        QCoreApplication::processEvents();
        return;
    }
    // One queued repaint stands for any number of reports, since it reads the newest values when
    // it runs.
    if (updatePosted_.exchange(true) || !dialog_) return;
    // The dialog is the call's context, so a repaint still queued when the dialog is deleted is
    // dropped.
    QMetaObject::invokeMethod(
        dialog_.data(),
        [this] {
            // Cleared before the values are read: a report coming in during show() then queues a
            // repaint of its own.
            updatePosted_ = false;
            show();
        },
        Qt::QueuedConnection);
}

void QtProgressReporter::show() {
    if (!dialog_) return;
    QString text;
    qint64 steps = 0;
    qint64 done = 0;
    {
        std::lock_guard lock(mutex_);
        text = text_;
        steps = steps_;
        done = done_;
    }
    dialog_->setLabelText(text);
    if (steps <= 0) {
        // An empty range makes Qt draw a busy bar without a percentage.
        dialog_->setRange(0, 0);
        dialog_->setValue(0);
    } else {
        dialog_->setRange(0, kBarRange);
        // Multiplied before dividing, or whole-number division would give 0 until the end: 750 of
        // 3000 steps gives 250 thousandths. More steps done than announced stay at 1000.
        dialog_->setValue(int(qBound(qint64(0), done * kBarRange / steps, qint64(kBarRange))));
    }
    sinceShown_.start();
}

bool QtProgressReporter::eventFilter(QObject* watched, QEvent* event) {
    if (!dialog_) return false;
    if (watched == dialog_) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Swallowed here for work that cannot stop, so the dialog stays up; for cancellable work
        // Qt handles both and emits canceled.
        if (!cancellable_ && (escape || event->type() == QEvent::Close)) {
            event->ignore();
            return true;
        }
        return false;
    }
    // Repaints, timers and events of objects that are no widgets pass, so other windows keep
    // drawing while their keys and clicks are dropped.
    if (!isUserInput(event->type()) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget != dialog_ && !dialog_->isAncestorOf(widget);
}

}  // namespace ostrel::widgets
