#pragma once

#include "reference/ReferenceListSettings.h"
#include "widgets/form/Form.h"

class QWidget;

namespace ostrel::store {
class DataControl;
class EngineError;
}  // namespace ostrel::store

namespace ostrel::widgets {
class HelpInvoker;
class RecordNavigator;
}  // namespace ostrel::widgets

namespace ostrel::reference {

// A form that keeps one reference table, one record at a time, through the data control of its
// records: Add, Delete, Find (where the form has a find index), Update and Close. The
// eight forms of this kind differ only by their settings.
class ReferenceListForm : public widgets::Form {
    Q_OBJECT

public:
    explicit ReferenceListForm(const ReferenceListSettings& settings, QWidget* parent = nullptr);

    void load() override;
    Placement placement() const override { return Placement::Centred; }

protected:
    void unload() override;

private:
    void addRecord();
    void deleteRecord();
    void findRecord();
    void updateRecord();
    void closeForm();

    void dataError(const QString& text, int& response);
    void repositioned();
    void validating();

    void failed(const QString& message, bool resetPointer);

    ReferenceListSettings settings_;
    store::DataControl* records_;
    widgets::RecordNavigator* navigator_ = nullptr;
    widgets::HelpInvoker* help_;
    QWidget* nameBox_ = nullptr;
};

}  // namespace ostrel::reference
