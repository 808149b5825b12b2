#pragma once

#include <QString>
#include <QVariant>

namespace ostrel::store {

// What a data control needs of a bound control: which field it shows, what it holds now, and
// whether the user changed it since the data control last showed a row in it. Implemented by
// the widget layer's bound controls; the data control never sees a widget.
class FieldBinding {
public:
    virtual ~FieldBinding() = default;

    virtual QString boundField() const = 0;
    // The value to store: a null QVariant for empty; a date control gives yyyy-MM-dd, or the
    // raw text it holds when that is no date (so that the file's rule refuses it).
    virtual QVariant boundValue() const = 0;
    // Shows a stored value (null for empty or no current row) and clears the changed mark.
    virtual void showValue(const QVariant& value) = 0;
    virtual bool boundChanged() const = 0;
};

}  // namespace ostrel::store
