#pragma once

#include <QLineEdit>

#include "store/records/FieldBinding.h"
#include "store/schema/Schema.h"

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// A one-line text box bound to one field of a data control's current row. maxLength 0 = no limit.
class BoundTextBox : public QLineEdit, public store::FieldBinding {
    Q_OBJECT

public:
    BoundTextBox(const QString& name, QWidget* parent = nullptr);
    ~BoundTextBox() override;

    void bindTo(store::DataControl* control, const QString& field, int maxLength = 0);

    QString boundField() const override;
    QVariant boundValue() const override;
    void showValue(const QVariant& value) override;
    bool boundChanged() const override;

private:
    store::FieldKind kind() const;  // a date field is shown in the short date form

    store::DataControl* control_ = nullptr;
    QString field_;
    bool changed_ = false;
    bool showing_ = false;
};

}  // namespace ostrel::widgets
