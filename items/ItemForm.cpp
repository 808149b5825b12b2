/*
 * Moves the item window between browsing and entry by switching the controls that ItemLayout built
 * on and off. Button clicks run private methods that act on the item records and answer an
 * EngineError with a message. Add and Edit open an entry; a successful Update closes it. The
 * enabled state of the Update button marks an open entry, and the reposition handler reads it to
 * notice an entry that was left after a failed save. The data controls need their database path,
 * set in load, before the register can be read.
 */
#include "items/ItemForm.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include "items/ItemLayout.h"
#include "items/ItemTraceability.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/traceability/ItemDeleteRefusal.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"
#include "widgets/seams/RecordChanges.h"

namespace ostrel::items {

namespace {

using store::EngineError;
using widgets::Dialogs;

// The index each option of the Index frame puts the items in, option by option.
const char* const OptionIndexNames[] = {"itemindex",       "groupindex", "locationindex",
                                        "departmentindex", "user1index", "user2index"};

}  // namespace

// ItemLayout::build runs in the initialiser list, so the controls exist before the body connects
// anything to them.
ItemForm::ItemForm(QWidget* parent)
    : Form(formName(), parent), c_(ItemLayout::build(this)), help_(new widgets::HelpInvoker(this)) {
    setWindowTitle(QStringLiteral("Item Details"));

    connect(c_.helpAction, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    widgets::Handlers::onClick(c_.addButton, this, [this] { addClicked(); });
    widgets::Handlers::onClick(c_.editButton, this, [this] { editClicked(); });
    widgets::Handlers::onClick(c_.updateButton, this, [this] { updateClicked(); });
    widgets::Handlers::onClick(c_.deleteButton, this, [this] { deleteClicked(); });
    widgets::Handlers::onClick(c_.findButton, this, [this] { findClicked(); });
    widgets::Handlers::onClick(c_.closeButton, this, [this] { closeClicked(); });
    widgets::Handlers::onClick(c_.changesButton, this, [this] {
        // Without a current row there is no bookmark to show changes for, so the click does
        // nothing.
        if (c_.itemRecords->eof() || c_.itemRecords->bof()) return;
        widgets::RecordChanges::show(this, c_.itemRecords->databaseName(),
                                     QStringLiteral("itemtable"), c_.itemRecords->bookmark());
    });
    for (int i = 0; i < c_.indexOptions.size(); ++i) {
        // Options and index names pair by position: i = 2 is the option captioned "site" and gives
        // locationindex. The name is captured by value because the loop's variables are gone by
        // the time an option is chosen.
        const QString index = QString::fromLatin1(OptionIndexNames[i]);
        connect(c_.indexOptions[i], &widgets::OptionButton::chosen, this, [this, index] {
            widgets::Handlers::run([this, index] { indexOptionClicked(index); });
        });
    }
    // Only the error event of the item records is handled: the navigator's caption never changes.
    c_.itemRecords->onError = [this](int, const QString& text, int& response) {
        dataError(text, response);
    };
    traceability_ = ItemTraceability::make(c_, this);
    c_.itemRecords->onReposition = [this] {
        // The entry is closed before the traceability controls are brought to the new row.
        leaveEntryWithoutPendingRecord();
        if (traceability_) traceability_->showItem();
    };
}

ItemForm::~ItemForm() {
    // The handler captures this and uses traceability_, which is destroyed before the base class
    // is. Clearing it keeps a reposition during the rest of the destruction from reaching a member
    // that is gone.
    c_.itemRecords->onReposition = nullptr;
}

// A move or an option after a failed Update leaves the pending record (the data control writes
// or drops it) and shows a stored item: the form is browsing again, the reference locked, so a
// stored item's reference is never open.
void ItemForm::leaveEntryWithoutPendingRecord() {
    if (!c_.updateButton->isEnabled()) return;
    // While a record is still pending its fields must stay open, whatever raised the reposition.
    if (c_.itemRecords->editMode() != store::DataControl::EditMode::None) return;
    browse();
}

// Reached from a saved Update, from a failed one that left nothing pending, and from a move away
// from an entry. The reference box is locked separately because setFieldsEnabled leaves it out.
void ItemForm::browse() {
    setIndexOptionsEnabled(true);
    c_.navigator->setEnabled(true);
    c_.itemBox->setEnabled(false);
    setFieldsEnabled(false);
    c_.updateButton->setEnabled(false);
    c_.deleteButton->setEnabled(true);
    c_.editButton->setEnabled(true);
    c_.findButton->setEnabled(true);
    c_.addButton->setEnabled(true);
}

void ItemForm::load() {
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
    const QString path = store::ProgramFolder::databasePath();
    // The item records and the four lookup lists share one database file, and the path has to be
    // in place before the refresh below.
    for (store::DataControl* control :
         {c_.itemRecords, c_.groupList, c_.locationList, c_.departmentList, c_.statusList})
        control->setDatabaseName(path);
    try {
        c_.itemRecords->refresh();
    } catch (const EngineError& error) {
        // A file that can't be opened is reported as the control's own failures are; the form
        // stays open without a record.
        c_.itemRecords->reportError(error);
        openingFaultShown();
    }
    c_.itemBox->setEnabled(false);
    setFieldsEnabled(false);
    // Switched off before moveFirst, so that a reposition raised by that move finds no entry to
    // leave.
    c_.updateButton->setEnabled(false);
    try {
        // This is tried after a failed refresh too. An EngineError here is swallowed, so the
        // opening failure is not followed by a second message.
        c_.itemRecords->moveFirst();
    } catch (const EngineError&) {
        // An empty register: nothing to show and nothing to say.
    }
}

void ItemForm::unload() {
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
}

void ItemForm::setIndexOptionsEnabled(bool on) {
    for (QRadioButton* option : c_.indexOptions) option->setEnabled(on);
}

void ItemForm::setFieldsEnabled(bool on) {
    for (QWidget* field : c_.openFields()) field->setEnabled(on);
}

void ItemForm::addClicked() {
    try {
        c_.navigator->setEnabled(false);
        c_.addButton->setEnabled(false);
        c_.itemRecords->addNew();
        setIndexOptionsEnabled(false);
        // Adding is the one state in which the reference can be typed; editing and browsing keep
        // it locked.
        c_.itemBox->setEnabled(true);
        setFieldsEnabled(true);
        c_.editButton->setEnabled(false);
        c_.deleteButton->setEnabled(false);
        c_.findButton->setEnabled(false);
        // Enabled after addNew has returned: a reposition raised inside addNew would otherwise be
        // checked as if an entry were already open.
        c_.updateButton->setEnabled(true);
        c_.itemBox->setFocus();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("Perform Any Updates Before Continuing"));
    }
}

void ItemForm::editClicked() {
    try {
        c_.navigator->setEnabled(false);
        c_.itemRecords->edit();
        c_.addButton->setEnabled(false);
        c_.editButton->setEnabled(false);
        c_.findButton->setEnabled(false);
        c_.deleteButton->setEnabled(false);
        c_.updateButton->setEnabled(true);
        setIndexOptionsEnabled(false);
        c_.itemBox->setEnabled(false);
        setFieldsEnabled(true);
        // The reference stays locked while editing, so the focus goes to the description instead.
        // The box has to be enabled first, since a disabled widget can't take the focus.
        c_.descriptionBox->setFocus();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ItemForm::updateClicked() {
    try {
        // The options and the navigator open before the save is tried. If updateRecord throws, the
        // user can still move away, and leaveEntryWithoutPendingRecord then puts the form back to
        // browsing.
        setIndexOptionsEnabled(true);
        c_.navigator->setEnabled(true);
        c_.itemRecords->updateRecord();
        Dialogs::inform(QStringLiteral("Record Updated"));
        browse();
        // Goes to the row just written. browse has already disabled Update, so a reposition from
        // this move does not close the entry a second time.
        c_.itemRecords->setBookmark(c_.itemRecords->lastModified());
    } catch (const EngineError& error) {
        // Another user's change leaves nothing pending: the stored row is shown, browsing.
        if (widgets::FailureMessage::show(
                error, QStringLiteral("Error in Input - No Item defined, duplicate value or "
                                      "error in dates, Retry!")))
            browse();
    }
}

void ItemForm::deleteClicked() {
    if (deleteRefused()) return;
    const auto answer = Dialogs::current().message(
        QStringLiteral("O.K. TO DELETE?"), QStringLiteral("DELETE"), Dialogs::Buttons::OkCancel, 2);
    if (answer != Dialogs::Answer::Ok) return;
    try {
        c_.itemRecords->deleteCurrent();
        // The row after the deleted one is shown, or the new last row if there is none: with three
        // rows, deleting the second shows the third, and deleting the third runs into eof and
        // shows the second.
        c_.itemRecords->moveNext();
        if (c_.itemRecords->eof()) c_.itemRecords->moveLast();
    } catch (const EngineError& error) {
        widgets::FailureMessage::show(error, QStringLiteral("No Records Found"));
    }
}

// An item whose deletion would take records of calibrations with it (see ItemDeleteRefusal) is
// not deleted, and the user is told why before being asked to confirm.
bool ItemForm::deleteRefused() {
    qint64 item = 0;
    try {
        item = c_.itemRecords->bookmark();
    } catch (const std::exception&) {
        return false;  // no current item: the data control says so
    }
    try {
        store::Connection db = store::RegisterOpener::open(c_.itemRecords->databaseName());
        const QString refusal = store::ItemDeleteRefusal::of(db, item, c_.itemBox->text());
        if (refusal.isEmpty()) return false;
        Dialogs::inform(refusal);
    } catch (const EngineError& error) {
        widgets::FailureMessage::show(error, QStringLiteral("No Records Found"));
    }
    // Reached after a refusal and also after a check that failed with an EngineError, so an item
    // that could not be checked is not deleted.
    return true;
}

void ItemForm::findClicked() {
    try {
        const QString text = Dialogs::ask();
        // Searches along the index now set, for the first entry at or after the text: among A10
        // and B20 in item order, "B" finds B20. A null answer is replaced by a literal and still
        // searched for.
        c_.itemRecords->seek(QStringLiteral(">="), text.isNull() ? QStringLiteral("") : text);
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("Select Index!"));
    }
}

void ItemForm::indexOptionClicked(const QString& indexName) {
    try {
        c_.itemRecords->setIndex(indexName);
        // The walk restarts at the first row of the new order, so the item shown before is not
        // kept.
        c_.itemRecords->moveFirst();
    } catch (const EngineError&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ItemForm::closeClicked() {
    widgets::FormRegistry::instance().returnToMainMenu();
}

void ItemForm::dataError(const QString& text, int& response) {
    Dialogs::inform(QStringLiteral("Data error event hit err:") + text);
    // response is a reference, so this value goes back to the data control that raised the event.
    response = 0;
}

}  // namespace ostrel::items
