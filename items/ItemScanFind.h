#pragma once

#include <QObject>

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::items {

// The reference box beside the item form's buttons: a reference typed there, or scanned from an
// item's label (a scanner types the text and Enter), shows that item, in whatever order the form
// walks. The reference must be the item's whole reference (without regard to case); blanks round
// it are dropped. It is open while Find is.
class ItemScanFind : public QObject {
    Q_OBJECT

public:
    static QLineEdit* add(QWidget* form, QBoxLayout* row, store::DataControl* items,
                          QPushButton* findButton);

private:
    ItemScanFind(QLineEdit* box, store::DataControl* items, QPushButton* findButton);
    void find();

    QLineEdit* box_;
    store::DataControl* items_;
    QPushButton* findButton_;
};

}  // namespace ostrel::items
