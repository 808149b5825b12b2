#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::reference {

// The methods form's part in calibrations: "Test Points..." beside the navigator edits the
// shown method's template of test points and its decision rule, which a scheduled action of
// the method starts from.
class MethodTemplate : public QObject {
    Q_OBJECT

public:
    // Placed at the right of `beside` (the navigator) once the form's layout is done.
    MethodTemplate(QWidget* form, store::DataControl* methods, QWidget* beside);

private:
    void edit();

    QWidget* form_;
    store::DataControl* methods_;
    QPushButton* button_;
};

}  // namespace ostrel::reference
