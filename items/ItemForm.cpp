#include "items/ItemForm.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include "items/ItemLayout.h"
#include "store/records/DataControl.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::items {

namespace {

using store::EngineError;
using widgets::Dialogs;

const char* const IndexNames[] = {"itemindex",       "groupindex", "locationindex",
                                  "departmentindex", "user1index", "user2index"};

}  // namespace

ItemForm::ItemForm(QWidget* parent)
    : Form(formName(), parent), c_(ItemLayout::build(this)), help_(new widgets::HelpInvoker(this)) {
    setWindowTitle(QStringLiteral("Item Details"));

    connect(c_.helpc, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    widgets::Handlers::onClick(c_.cmdAdd, this, [this] { addClicked(); });
    widgets::Handlers::onClick(c_.editc, this, [this] { editClicked(); });
    widgets::Handlers::onClick(c_.cmdUpdate, this, [this] { updateClicked(); });
    widgets::Handlers::onClick(c_.cmdDelete, this, [this] { deleteClicked(); });
    widgets::Handlers::onClick(c_.findc, this, [this] { findClicked(); });
    widgets::Handlers::onClick(c_.cmdClose, this, [this] { closeClicked(); });
    for (int i = 0; i < c_.options.size(); ++i) {
        const QString index = QString::fromLatin1(IndexNames[i]);
        connect(c_.options[i], &widgets::OptionButton::chosen, this,
                [this, index] { widgets::Handlers::run([this, index] { optionClicked(index); }); });
    }
    // Only the error event of datPrimaryRS is handled: the navigator's caption never changes.
    c_.datPrimaryRS->onError = [this](int, const QString& text, int& response) {
        dataError(text, response);
    };
    c_.datPrimaryRS->onReposition = [this] { leaveEntryWithoutPendingRecord(); };
}

ItemForm::~ItemForm() {
    c_.datPrimaryRS->onReposition = nullptr;
}

// A move or an option after a failed Update leaves the pending record (the data control writes
// or drops it) and shows a stored item: the form is browsing again, the reference locked, so a
// stored item's reference is never open.
void ItemForm::leaveEntryWithoutPendingRecord() {
    if (!c_.cmdUpdate->isEnabled()) return;
    if (c_.datPrimaryRS->editMode() != store::DataControl::EditMode::None) return;
    browse();
}

void ItemForm::browse() {
    setOptionsEnabled(true);
    c_.navigator->setEnabled(true);
    c_.item->setEnabled(false);
    setFieldsEnabled(false);
    c_.cmdUpdate->setEnabled(false);
    c_.cmdDelete->setEnabled(true);
    c_.editc->setEnabled(true);
    c_.findc->setEnabled(true);
    c_.cmdAdd->setEnabled(true);
}

void ItemForm::load() {
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
    const QString path = store::ProgramFolder::databasePath();
    for (store::DataControl* d : {c_.datPrimaryRS, c_.Data1, c_.Data2, c_.Data3, c_.Data4})
        d->setDatabaseName(path);
    try {
        c_.datPrimaryRS->refresh();
    } catch (const EngineError& error) {
        // A file that can't be opened is reported as the control's own failures are; the form
        // stays open without a record.
        c_.datPrimaryRS->reportError(error);
        openingFaultShown();
    }
    c_.item->setEnabled(false);
    setFieldsEnabled(false);
    c_.cmdUpdate->setEnabled(false);
    try {
        c_.datPrimaryRS->moveFirst();
    } catch (const EngineError&) {
        // An empty register: nothing to show and nothing to say.
    }
}

void ItemForm::unload() {
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
}

void ItemForm::setOptionsEnabled(bool on) {
    for (QRadioButton* option : c_.options) option->setEnabled(on);
}

void ItemForm::setFieldsEnabled(bool on) {
    for (QWidget* field : c_.openFields()) field->setEnabled(on);
}

void ItemForm::addClicked() {
    try {
        c_.navigator->setEnabled(false);
        c_.cmdAdd->setEnabled(false);
        c_.datPrimaryRS->addNew();
        setOptionsEnabled(false);
        c_.item->setEnabled(true);
        setFieldsEnabled(true);
        c_.editc->setEnabled(false);
        c_.cmdDelete->setEnabled(false);
        c_.findc->setEnabled(false);
        c_.cmdUpdate->setEnabled(true);
        c_.item->setFocus();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("Perform Any Updates Before Continuing"));
    }
}

void ItemForm::editClicked() {
    try {
        c_.navigator->setEnabled(false);
        c_.datPrimaryRS->edit();
        c_.cmdAdd->setEnabled(false);
        c_.editc->setEnabled(false);
        c_.findc->setEnabled(false);
        c_.cmdDelete->setEnabled(false);
        c_.cmdUpdate->setEnabled(true);
        setOptionsEnabled(false);
        c_.item->setEnabled(false);
        setFieldsEnabled(true);
        c_.description->setFocus();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ItemForm::updateClicked() {
    try {
        setOptionsEnabled(true);
        c_.navigator->setEnabled(true);
        c_.datPrimaryRS->updateRecord();
        Dialogs::inform(QStringLiteral("Record Updated"));
        browse();
        c_.datPrimaryRS->setBookmark(c_.datPrimaryRS->lastModified());
    } catch (const EngineError& error) {
        // Another user's change leaves nothing pending: the stored row is shown, browsing.
        if (widgets::FailureMessage::show(
                error, QStringLiteral("Error in Input - No Item defined, duplicate value or "
                                      "error in dates, Retry!")))
            browse();
    }
}

void ItemForm::deleteClicked() {
    const auto answer = Dialogs::current().message(
        QStringLiteral("O.K. TO DELETE?"), QStringLiteral("DELETE"), Dialogs::Buttons::OkCancel, 2);
    if (answer != Dialogs::Answer::Ok) return;
    try {
        c_.datPrimaryRS->deleteCurrent();
        c_.datPrimaryRS->moveNext();
        if (c_.datPrimaryRS->eof()) c_.datPrimaryRS->moveLast();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("No Records Found"));
    }
}

void ItemForm::findClicked() {
    try {
        const QString text = Dialogs::ask();
        c_.datPrimaryRS->seek(QStringLiteral(">="), text.isNull() ? QStringLiteral("") : text);
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("Select Index!"));
    }
}

void ItemForm::optionClicked(const QString& indexName) {
    try {
        c_.datPrimaryRS->setIndex(indexName);
        c_.datPrimaryRS->moveFirst();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ItemForm::closeClicked() {
    widgets::FormRegistry::instance().returnToMainMenu();
}

void ItemForm::dataError(const QString& text, int& response) {
    Dialogs::inform(QStringLiteral("Data error event hit err:") + text);
    response = 0;
}

}  // namespace ostrel::items
