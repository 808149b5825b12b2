/*
 * Counts the records that keep an item from being deleted and words them as one message. Each
 * count above zero adds a phrase, and with no phrase the answer is ''. It only reads; acting on
 * the answer is left to the caller.
 */
#include "store/traceability/ItemDeleteRefusal.h"

#include <QStringList>

#include "store/engine/Connection.h"

namespace ostrel::store {

namespace {

QString counted(qint64 n, const char* one, const char* many) {
    return n == 1 ? QString("1 %1").arg(QLatin1String(one))
                  : QString("%1 %2").arg(n).arg(QLatin1String(many));
}

}  // namespace

QString ItemDeleteRefusal::of(Connection& db, qint64 itemId, const QString& item) {
    auto st = db.prepare(
        "SELECT (SELECT count(*) FROM standardsused WHERE standardid = ?), (SELECT count(*) FROM "
        "reviews WHERE itemid = ?), (SELECT count(*) FROM attachments a JOIN historyattachments h "
        "ON h.attachmentid = a.id WHERE a.itemid = ?)");
    st->bindAll({itemId, itemId, itemId});
    if (!st->step()) return {};
    const qint64 uses = st->int64(0), reviews = st->int64(1), files = st->int64(2);
    QStringList what;
    // With two uses, no review and one file the phrases become "was used as a standard on 2
    // calibrations and has 1 attached file kept with its history".
    if (uses > 0)
        what << QString("was used as a standard on %1")
                    .arg(counted(uses, "calibration", "calibrations"));
    if (reviews > 0)
        what << QString("has %1").arg(counted(reviews, "impact review", "impact reviews"));
    if (files > 0)
        what << QString("has %1 kept with its history")
                    .arg(counted(files, "attached file", "attached files"));
    if (what.isEmpty()) return {};
    // The last phrase is taken off to go after "and"; a single phrase leaves the list empty and
    // stands alone.
    const QString last = what.takeLast();
    const QString reasons = what.isEmpty() ? last : what.join(", ") + " and " + last;
    // Both texts are put in by one arg call, so a "%2" inside the item's reference is not taken
    // for a place to fill.
    return QString(
               "%1 can't be deleted: it %2. The records of calibrations stay as they were made; "
               "change its status instead.")
        .arg(item, reasons);
}

}  // namespace ostrel::store
