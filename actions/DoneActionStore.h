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
// are committed in one transaction, or none of it is. It writes on the windows' shared handle
// (SharedConnection), taken at the first store and kept until this object goes: the lists read
// after it find their pages still cached, where a second handle's write would make the windows'
// handle read every page again.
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
    std::shared_ptr<store::Connection> connection_;
    qint64 openedReview_ = 0;
};

}  // namespace ostrel::actions
