#pragma once

#include <QString>
#include <QVariant>

#include "store/records/DataControl.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

// The row a data control's AddNew or Edit began and Update has not written yet: whether there is
// one and which, and the fields set on it by name (the bound controls' values are read from the
// controls when it is written). Names are the schema's spelling and looked up without regard to
// case.
class PendingRow {
public:
    DataControl::EditMode mode() const { return mode_; }
    bool isPending() const { return mode_ != DataControl::EditMode::None; }
    bool isNew() const { return mode_ == DataControl::EditMode::AddNew; }

    void begin(DataControl::EditMode mode) {
        mode_ = mode;
        named_.clear();
    }
    void drop() { begin(DataControl::EditMode::None); }

    void set(const QString& field, const QVariant& value);
    const QVariant* value(const QString& field) const;  // none when not set by name
    const RowWriter::Values& named() const { return named_; }

private:
    DataControl::EditMode mode_ = DataControl::EditMode::None;
    RowWriter::Values named_;
};

}  // namespace ostrel::store
