#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include "store/records/FieldBinding.h"

class QCompleter;
class QStringListModel;
class QKeyEvent;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// A lookup combo: lists one column of a query-mode data control (read when the list is first
// opened, and again after that control is refreshed) and writes the text it shows into its
// bound field; there is no separate key. Editable lets the user type a text that is not in the
// list; choose-only takes only listed values, but still shows whatever the row holds.
class LookupCombo : public QComboBox, public store::FieldBinding {
    Q_OBJECT

public:
    LookupCombo(const QString& name, QWidget* parent = nullptr);
    ~LookupCombo() override;

    void bindTo(store::DataControl* control, const QString& field);
    void setListSource(store::DataControl* list, const QString& listField);
    void setTypingAllowed(bool allowed);

    QString text() const;
    void setText(const QString& text);  // what the combo shows; counts as a change

    QString boundField() const override;
    QVariant boundValue() const override;
    void showValue(const QVariant& value) override;
    bool boundChanged() const override;

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCompleter* passingCompleter();
    void fillList();
    void showText(const QString& text);
    void showText(const QString& text, int listedAt);
    bool chooseByKey(QKeyEvent* event);
    int rowBeginningWith(const QString& prefix, int from) const;

    static constexpr int MinimumLength = 8;  // characters the box has room for

    // The listed values, and each value's first place, made at the first row shown after the
    // list was read (not while it drops down): the shown text is found in one look-up (a list
    // can hold every item of the register, and every row shown looks its text up), where the
    // combo's own search asks the model for every row. The model is made with the first list
    // read.
    void placeListed();
    int listedPosition(const QString& text);  // -1 when not listed
    QStringListModel* listModel_ = nullptr;
    QStringList listed_;
    QHash<QString, int> places_;
    store::DataControl* control_ = nullptr;
    store::DataControl* list_ = nullptr;
    QString field_;
    QString listField_;
    bool listFilled_ = false;
    bool changed_ = false;
    bool showing_ = false;
    bool typingAllowed_ = true;
    QString typed_;  // what a choose-only box was typed in quick succession
    QElapsedTimer sinceTyped_;
};

}  // namespace ostrel::widgets
