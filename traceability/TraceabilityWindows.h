/*
 * Gives the item and action forms a way to open the traceability windows while knowing only the
 * hooks interface. The class declares no state, so each call carries the register path and the
 * parent widget it needs.
 */
#pragma once

#include "widgets/seams/TraceabilityHooks.h"

namespace ostrel::traceability {

// The traceability windows the item and action forms reach through widgets::TraceabilityHooks.
class TraceabilityWindows : public widgets::TraceabilityHooks {
public:
    std::optional<store::StandardUses> chooseStandards(QWidget* parent, const QString& registerPath,
                                                       const QString& item, const QDate& day,
                                                       const store::StandardUses& chosen) override;
    void showAttachments(QWidget* parent, const QString& registerPath, qint64 itemId,
                         qint64 historyId, const QString& caption) override;
    void showReview(QWidget* parent, const QString& registerPath, qint64 reviewId) override;
};

}  // namespace ostrel::traceability
