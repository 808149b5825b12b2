#pragma once

#include <QString>
#include <memory>

#include "actions/DoneAction.h"

namespace ostrel::store {
class Connection;
}

namespace ostrel::actions {

// Stores a done action all or nothing: the history row (with a calibration's readings and
// result, where it carries any) and the scheduled action's new dates, results, notes and doer
// are committed in one transaction, or none of it is. The handle on the
// database file is opened at the first store and kept until this object goes.
class DoneActionStore {
public:
    explicit DoneActionStore(const QString& databasePath);
    ~DoneActionStore();

    // Throws EngineError, with nothing stored, when either row is refused or the scheduled action
    // is no longer there.
    void store(const DoneAction& done);
    // The impact review the last stored action opened (a failed calibration); 0 for none.
    qint64 openedReview() const { return openedReview_; }

private:
    QString path_;
    std::unique_ptr<store::Connection> connection_;
    qint64 openedReview_ = 0;
};

}  // namespace ostrel::actions
