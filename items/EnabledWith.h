#pragma once

#include <QObject>

class QWidget;

namespace ostrel::items {

// Keeps a control open exactly while another one is: the item form's own additions follow its
// Find button, which the form closes while a record is being added or edited.
class EnabledWith : public QObject {
    Q_OBJECT

public:
    EnabledWith(QWidget* follower, QWidget* leader);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* follower_;
    QWidget* leader_;
};

}  // namespace ostrel::items
