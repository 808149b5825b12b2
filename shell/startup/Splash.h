#pragma once

#include "widgets/form/Form.h"

class QFrame;
class QLabel;

namespace ostrel::shell {

// The notice that stands in the middle of the screen while the action maintenance form loads.
// Once it is on the screen it loads and shows ostform, then closes itself.
class Splash : public widgets::Form {
    Q_OBJECT

public:
    Splash();

    void load() override;  // centred on the screen, the panel over the whole form

    // The form's designed size, 2850 by 750 twips, in pixels at the screen's logical resolution.
    static QSize designedSize();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();

    QFrame* panel_ = nullptr;
    bool activated_ = false;
};

}  // namespace ostrel::shell
