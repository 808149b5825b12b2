#pragma once

#include <memory>

#include "reports/labels/ItemLabels.h"
#include "reports/labels/LabelPages.h"
#include "widgets/form/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;

namespace ostrel::reports {

// The window of a run of labels: the sheet they go on (chosen here, on printing), which items and
// in what order, the pages as they will print, Print and "Save as PDF...". It reads the register
// anew whenever the choice changes. The reports form opens it on every item; the item form opens
// it on the item it shows (showRow).
class LabelsWindow : public widgets::Form {
    Q_OBJECT

public:
    explicit LabelsWindow(LabelPages::Kind kind, QWidget* parent = nullptr);
    ~LabelsWindow() override;

    static QString formName(LabelPages::Kind kind);
    void load() override;
    // The labels of the one item of that row of itemtable.
    bool showRow(const QString& table, qint64 rowid) override;

    // The pages as the window shows them now; null when the register could not be read.
    const LabelPages* pages() const { return pages_.get(); }

private:
    void reload();
    void paintPreview(QPrinter* printer);
    void print();
    void saveAsPdf();

    QString registerPath_;
    bool loaded_ = false;
    LabelPages::Kind kind_;
    std::unique_ptr<LabelPages> pages_;
    QComboBox* sheet_;
    QComboBox* order_;
    QComboBox* choiceField_;
    QLineEdit* choiceValue_;
    QLabel* count_;
    QPrintPreviewWidget* preview_;
    std::unique_ptr<QPrinter> previewPrinter_;
};

}  // namespace ostrel::reports
