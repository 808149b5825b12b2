#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "store/traceability/StandardUse.h"

class QWidget;

namespace ostrel::widgets {

// The seam through which the item and action forms reach the traceability windows (the
// standards used on a calibration, the attachments of an item or of a history row, an impact
// review) without knowing them. The program installs the traceability subsystem's windows;
// while none are installed the forms leave their traceability controls out.
class TraceabilityHooks {
public:
    virtual ~TraceabilityHooks() = default;

    // Asks which standards were used on the register for a calibration of `item` on `day`,
    // starting from those chosen so far; nullopt when the user cancels.
    virtual std::optional<store::StandardUses> chooseStandards(
        QWidget* parent, const QString& registerPath, const QString& item, const QDate& day,
        const store::StandardUses& chosen) = 0;
    // Shows the attachments of the item, or of its history row when historyId is not 0.
    virtual void showAttachments(QWidget* parent, const QString& registerPath, qint64 itemId,
                                 qint64 historyId, const QString& caption) = 0;
    // Shows the impact review opened for a failed calibration.
    virtual void showReview(QWidget* parent, const QString& registerPath, qint64 reviewId) = 0;

    static TraceabilityHooks* current();  // nullptr while none are installed
    static void install(TraceabilityHooks* hooks);
};

}  // namespace ostrel::widgets
