#include "reference/ReferenceListForm.h"

#include <QAction>
#include <QPushButton>

#include "reference/ReferenceListLayout.h"
#include "store/records/DataControl.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::reference {

using widgets::Dialogs;
using widgets::Pointer;

ReferenceListForm::ReferenceListForm(const ReferenceListSettings& settings, QWidget* parent)
    : Form(settings.form, parent),
      settings_(settings),
      data_(new store::DataControl(QStringLiteral("datPrimaryRS"), this)),
      help_(new widgets::HelpInvoker(this)) {
    // A fixed dialog frame with a title only: no close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(settings_.caption);

    data_->setMode(settings_.mode);
    data_->setRecordSource(settings_.recordSource);
    data_->onValidate = [this](int, bool&) { validating(); };
    data_->onReposition = [this] { repositioned(); };
    data_->onError = [this](int, const QString& text, int& response) { dataError(text, response); };

    const auto parts = ReferenceListLayout::build(this, settings_, data_);
    nameBox_ = parts.nameBox;
    findChild<widgets::RecordNavigator*>()->setCaption(QStringLiteral(" "));
    connect(parts.help, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    widgets::Handlers::onClick(parts.add, this, [this] { addRecord(); });
    widgets::Handlers::onClick(parts.remove, this, [this] { deleteRecord(); });
    if (parts.find) widgets::Handlers::onClick(parts.find, this, [this] { findRecord(); });
    widgets::Handlers::onClick(parts.update, this, [this] { updateRecord(); });
    widgets::Handlers::onClick(parts.close, this, [this] { closeForm(); });

    setFixedSize(settings_.size.expandedTo(minimumSizeHint()));
}

void ReferenceListForm::load() {
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
    data_->setDatabaseName(store::ProgramFolder::databasePath());
    try {
        data_->refresh();
    } catch (const store::EngineError& error) {
        data_->reportError(error);  // the form opens with no current record
    }
}

void ReferenceListForm::unload() {
    // The data control has closed already (its Validate shows the hourglass); the pointer is
    // restored after it.
    Pointer::set(Pointer::Shape::Default);
}

void ReferenceListForm::failed(const QString& message, bool resetPointer) {
    Dialogs::inform(message);
    if (resetPointer) Pointer::set(Pointer::Shape::Default);
}

void ReferenceListForm::addRecord() {
    try {
        data_->addNew();
        nameBox_->setFocus();
    } catch (const store::EngineError&) {
        failed(settings_.addFailure, settings_.addFailureResetsPointer);
    }
}

void ReferenceListForm::deleteRecord() {
    // Delete while a new record is pending discards it: the record shown before Add is shown
    // again and nothing is deleted.
    if (data_->editMode() == store::DataControl::EditMode::AddNew) {
        data_->cancelUpdate();
        repositioned();
        return;
    }
    // No confirmation: the record goes at once, and the one after it (or the new last) is shown.
    try {
        data_->deleteCurrent();
        data_->moveNext();
        if (data_->eof()) data_->moveLast();
    } catch (const store::EngineError&) {
        failed(settings_.deleteFailure, true);
    }
}

void ReferenceListForm::findRecord() {
    // The find index stays current afterwards, so the navigator then follows its order. A search
    // that finds nothing is not reported; a failure of the engine is shown as the data
    // control's own errors are, and leaves the form as it was.
    try {
        data_->setIndex(settings_.findIndex);
        const QString text = Dialogs::ask();
        data_->seek(QStringLiteral(">="), text.isNull() ? QStringLiteral("") : text);
    } catch (const store::EngineError& error) {
        data_->reportError(error);
    }
}

void ReferenceListForm::updateRecord() {
    const QString updated = QStringLiteral("Record Updated");
    try {
        data_->updateRecord();
        if (!settings_.updatedMessageAfterMove) Dialogs::inform(updated);
        data_->setBookmark(data_->lastModified());
        if (settings_.updatedMessageAfterMove) Dialogs::inform(updated);
    } catch (const store::EngineError& error) {
        if (widgets::FailureMessage::isOtherUserChange(error))
            failed(error.text(), true);
        else
            failed(settings_.updateFailure, settings_.updateFailureResetsPointer);
    }
}

void ReferenceListForm::closeForm() {
    widgets::FormRegistry::instance().returnToMainMenu();
}

void ReferenceListForm::dataError(const QString& text, int& response) {
    Dialogs::inform(QStringLiteral("Data error event hit err:") + text);
    response = 0;
}

void ReferenceListForm::repositioned() {
    Pointer::set(Pointer::Shape::Default);
    try {
        findChild<widgets::RecordNavigator*>()->setCaption(
            QStringLiteral("Record: ") + QString::number(data_->absolutePosition() + 1));
    } catch (const store::EngineError&) {
        // No position in this mode: the caption stays as it was.
    }
}

void ReferenceListForm::validating() {
    Pointer::set(Pointer::Shape::Hourglass);
}

}  // namespace ostrel::reference
