#pragma once

#include <QObject>
#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace ostrel::store {
class Connection;
}

namespace ostrel::items {

struct ItemControls;

// The item window's traceability controls, when the program has the traceability windows
// (widgets::TraceabilityHooks): beside the Index frame, whether the item shown is a standard and
// of which kind (written at once), and its attachments.
class ItemTraceability : public QObject {
    Q_OBJECT

public:
    // nullptr when the program has no traceability windows.
    static std::unique_ptr<ItemTraceability> make(ItemControls& controls, QWidget* form);
    ItemTraceability(ItemControls& controls, QWidget* form);
    ~ItemTraceability() override;

    // Shows the kind of the item now current.
    void showItem();

private:
    void kindChosen(int index);
    void attachmentsClicked();
    qint64 storedItem() const;  // the current stored item's id; 0 while adding or for none
    store::Connection& db();

    ItemControls& c_;
    QWidget* form_;
    QGroupBox* frame_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPushButton* attachments_ = nullptr;
    std::unique_ptr<store::Connection> db_;
};

}  // namespace ostrel::items
