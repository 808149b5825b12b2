#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "store/records/CursorState.h"
#include "store/records/FieldBinding.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

// What a form sees of its data control's cursor: the bound controls show the pending or current
// row and are read back for a write, and the form's Validate and Reposition are raised.
class RowShowing {
public:
    explicit RowShowing(CursorState& state) : s(state) {}

    void bind(FieldBinding* binding);  // shows the row at once; a control bound twice is one
    void unbind(FieldBinding* binding);

    // What a bound control shows: the pending row's value, or the current row's, or nothing.
    QVariant shownValue(const QString& field) const;
    void showRow();
    // The current row was written by this program while it is being edited: the bound controls
    // the user has not changed show it as stored; the changed ones and the fields set by name
    // keep the user's values.
    void showStoredUnchanged();
    // Whether a bound control or a field set by name changed.
    bool changed() const;
    // The values to write: every bound control's, then the fields set by name over them.
    RowWriter::Values collect(bool withNamed) const;

    void validate(int action, bool& save) const {
        if (s.q->onValidate) s.q->onValidate(action, save);
    }
    void reposition() const {
        if (s.q->onReposition) s.q->onReposition();
    }

private:
    CursorState& s;
    std::vector<FieldBinding*> bindings;
};

}  // namespace ostrel::store
