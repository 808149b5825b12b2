#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace ostrel::store {
class Connection;
}

namespace ostrel::traceability {

// The files kept in the register with an item, or with one of its history rows: attach a file,
// open one in the desktop's viewer for its type (through a copy), save one out unchanged. A
// file whose stored bytes no longer match their SHA-256 is reported as damaged, never shown.
class AttachmentsDialog : public QDialog {
    Q_OBJECT

public:
    AttachmentsDialog(const QString& registerPath, qint64 itemId, qint64 historyId,
                      const QString& caption, QWidget* parent = nullptr);
    ~AttachmentsDialog() override;

private:
    void refill();
    qint64 chosen() const;  // the attachment selected, 0 for none
    void attachClicked();
    void openClicked();
    void saveClicked();

    std::unique_ptr<store::Connection> db_;
    qint64 itemId_;
    qint64 historyId_;
    QTreeWidget* list_;
    QPushButton* open_;
    QPushButton* save_;
};

}  // namespace ostrel::traceability
