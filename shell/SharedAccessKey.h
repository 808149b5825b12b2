#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAbstractButton;
class QMenu;
class QMenuBar;
class QWidget;

namespace ostrel::shell {

// One access key that several controls of a window share. As on the desktop, pressing it moves
// the focus on to the next of its owners and activates none of them: a button only takes the
// focus, a menu of the menu bar drops down. With a single enabled owner the key works as usual.
class SharedAccessKey : public QObject {
    Q_OBJECT

public:
    SharedAccessKey(Qt::Key key, QObject* parent);

    // Owners in the order the key visits them.
    void addButton(QAbstractButton* button);
    void addMenu(QMenuBar* bar, QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Owner {
        QPointer<QAbstractButton> button;
        QPointer<QMenuBar> bar;
        QPointer<QMenu> menu;
    };

    bool isOurKey(QEvent* event) const;
    std::vector<const Owner*> enabledOwners() const;
    bool holdsFocus(const Owner& owner) const;
    void moveOn();

    Qt::Key key_;
    std::vector<Owner> owners_;
    const Owner* lastVisited_ = nullptr;
    QPointer<QWidget> focusBeforeMenu_;
    bool closedByAlt_ = false;
};

}  // namespace ostrel::shell
