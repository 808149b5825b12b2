#pragma once

#include <memory>

#include "items/ItemControls.h"
#include "widgets/form/Form.h"

namespace ostrel::widgets {
class HelpInvoker;
}

namespace ostrel::items {

class ItemTraceability;

// The item register, one item at a time through its item records on itemtable: browsing, adding
// and editing states, six index orders with Find, and Add, Edit, Update, Delete and Close.
class ItemForm : public widgets::Form {
    Q_OBJECT

public:
    explicit ItemForm(QWidget* parent = nullptr);
    ~ItemForm() override;

    void load() override;
    Placement placement() const override { return Placement::Maximised; }

    static QString formName() { return QStringLiteral("itemform"); }

protected:
    void unload() override;

private:
    void addClicked();
    void editClicked();
    void updateClicked();
    void deleteClicked();
    bool deleteRefused();  // told the user why the current item can't be deleted
    void findClicked();
    void indexOptionClicked(const QString& indexName);
    void closeClicked();
    void dataError(const QString& text, int& response);

    void leaveEntryWithoutPendingRecord();
    void browse();  // the browsing state's controls
    void setIndexOptionsEnabled(bool on);
    void setFieldsEnabled(bool on);  // every field but the item reference

    ItemControls c_;
    widgets::HelpInvoker* help_;
    std::unique_ptr<ItemTraceability> traceability_;  // nullptr without traceability windows
};

}  // namespace ostrel::items
