#pragma once

#include <QPlainTextEdit>

#include "store/records/FieldBinding.h"

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// A multi-line text box with a vertical scroll bar, bound to one field. maxLength 0 = no limit;
// otherwise typing past it is refused.
class BoundMemo : public QPlainTextEdit, public store::FieldBinding {
    Q_OBJECT

public:
    BoundMemo(const QString& name, QWidget* parent = nullptr);
    ~BoundMemo() override;

    void bindTo(store::DataControl* control, const QString& field, int maxLength = 0);
    int maxLength() const { return maxLength_; }
    // The text as typed: a no-break space stays one, and a line separator too.
    QString text() const;
    void setText(const QString& text);

    QString boundField() const override;
    QVariant boundValue() const override;
    void showValue(const QVariant& value) override;
    bool boundChanged() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int room() const;  // characters that may still be added; -1 for no limit

    store::DataControl* control_ = nullptr;
    QString field_;
    int maxLength_ = 0;
    bool changed_ = false;
    bool showing_ = false;
    QVariant shown_;  // the value shown, given back as it was while the user has not typed
};

}  // namespace ostrel::widgets
