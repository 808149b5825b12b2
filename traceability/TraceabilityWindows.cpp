/*
 * Opens the three dialogs on behalf of other forms, each from a register path. Choosing standards
 * blocks and returns a value, while attachments and reviews are shown and left running; an
 * exception while a dialog is set up becomes a message.
 */
#include "traceability/TraceabilityWindows.h"

#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "traceability/AttachmentsDialog.h"
#include "traceability/ImpactReviewDialog.h"
#include "traceability/StandardsUsedDialog.h"
#include "traceability/TraceabilityText.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::traceability {

std::optional<store::StandardUses> TraceabilityWindows::chooseStandards(
    QWidget* parent, const QString& registerPath, const QString& item, const QDate& day,
    const store::StandardUses& chosen) {
    try {
        // Declared before the dialog, which keeps a reference to it, so the connection outlives
        // the dialog.
        store::Connection db = store::RegisterOpener::open(registerPath);
        StandardsUsedDialog dialog(db, item, day, chosen, parent);
        // Cancel and failure both give nullopt, which differs from the empty list uses() returns
        // when no row is ticked.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.uses();
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(TraceabilityText::failure(e));
        return std::nullopt;
    }
}

void TraceabilityWindows::showAttachments(QWidget* parent, const QString& registerPath,
                                          qint64 itemId, qint64 historyId, const QString& caption) {
    try {
        // On the heap because show() returns at once and the dialog must outlast this call.
        auto* dialog = new AttachmentsDialog(registerPath, itemId, historyId, caption, parent);
        dialog->show();
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(TraceabilityText::failure(e));
    }
}

void TraceabilityWindows::showReview(QWidget* parent, const QString& registerPath,
                                     qint64 reviewId) {
    try {
        auto* dialog = new ImpactReviewDialog(registerPath, reviewId, parent);
        dialog->show();
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(TraceabilityText::failure(e));
    }
}

}  // namespace ostrel::traceability
