#pragma once

#include <QWidget>

class QAbstractButton;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// A top-level window of the system. The registry creates it, calls load(), shows it (maximised,
// centred or as designed) and closes it by name; closing runs unload() and closes its data
// controls (writing or dropping a pending row). Windows have no close box. Keys every form
// shares: F1 opens the help at the form's topic, and Ctrl+F presses the form's "&Find" button
// where it has one. The window manager's close (close button, Alt+F4) presses the form's own
// Close, Quit or Exit button.
class Form : public QWidget {
    Q_OBJECT

public:
    enum class Placement { AsDesigned, Centred, Maximised };

    explicit Form(const QString& name, QWidget* parent = nullptr);

    virtual void load() {}
    virtual Placement placement() const { return Placement::AsDesigned; }
    // Makes the row `rowid` of `table` the current record, where the form shows such records
    // (another form opening it on one of them, say); false when it shows none.
    virtual bool showRow(const QString& table, qint64 rowid) {
        Q_UNUSED(table);
        Q_UNUSED(rowid);
        return false;
    }

    // The help file's topic (anchor) that F1 opens in this window; the contents without one.
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }
    QString helpTopic() const { return helpTopic_; }

protected:
    virtual void unload() {}
    // Asked before a close: false keeps the form open as it is (for a pending row the user
    // chose to keep).
    virtual bool mayClose() { return true; }
    // Load has shown the message for a fault in opening (a missing file, say): the data controls
    // opened when the form is shown say nothing more of it.
    void openingFaultShown() { openingFaultShown_ = true; }
    // Whether the data control opens when the form is shown; false for one the form opens itself
    // when its list is first shown.
    virtual bool opensWhenShown(const store::DataControl&) const { return true; }
    void closeEvent(QCloseEvent* event) override;
    // Opens the data controls not yet opened; names the server sessions after the form, as
    // becoming the active window does.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Enter presses the focused push button

private:
    void addCommonKeys();
    QAbstractButton* leaveButton() const;

    bool openingFaultShown_ = false;
    bool commonKeysAdded_ = false;
    QString helpTopic_;
};

}  // namespace ostrel::widgets
