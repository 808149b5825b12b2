#pragma once

#include <QRadioButton>

namespace ostrel::widgets {

// An option button whose choice is one event however it is made: a click of the mouse, a key,
// or a toggle sent by assistive technology (which marks the button without clicking it).
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(const QString& caption, QWidget* parent = nullptr);

signals:
    // The user chose this option: once per click (also of the option already marked), and once
    // when it becomes marked without a click.
    void chosen();

protected:
    void nextCheckState() override;

private:
    bool clicking_ = false;
};

}  // namespace ostrel::widgets
