#include "reference/ReferenceListForm.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>

#include "reference/MethodTemplate.h"
#include "reference/ReferenceListLayout.h"
#include "reference/ReferenceListObjectNames.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/records/DataControl.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"
#include "widgets/seams/RecordChanges.h"

namespace ostrel::reference {

using widgets::Dialogs;
using widgets::Pointer;

ReferenceListForm::ReferenceListForm(const ReferenceListSettings& settings, QWidget* parent)
    : Form(settings.form, parent),
      settings_(settings),
      records_(
          new store::DataControl(QString::fromLatin1(ReferenceListObjectNames::Records), this)),
      help_(new widgets::HelpInvoker(this)) {
    // A fixed dialog frame with a title only: no close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(settings_.caption);

    records_->setMode(settings_.mode);
    records_->setRecordSource(settings_.recordSource);
    records_->onValidate = [this](int, bool&) { validating(); };
    records_->onReposition = [this] { repositioned(); };
    records_->onError = [this](int, const QString& text, int& response) {
        dataError(text, response);
    };

    const auto parts = ReferenceListLayout::build(this, settings_, records_);
    nameBox_ = parts.nameBox;
    navigator_ = parts.navigator;
    navigator_->setCaption(QStringLiteral(" "));
    connect(parts.help, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    widgets::Handlers::onClick(parts.add, this, [this] { addRecord(); });
    widgets::Handlers::onClick(parts.remove, this, [this] { deleteRecord(); });
    if (parts.find) widgets::Handlers::onClick(parts.find, this, [this] { findRecord(); });
    widgets::Handlers::onClick(parts.update, this, [this] { updateRecord(); });
    widgets::Handlers::onClick(parts.close, this, [this] { closeForm(); });
    widgets::Handlers::onClick(parts.changes, this, [this] {
        if (records_->eof() || records_->bof()) return;
        // The table a query-mode source reads ("select * from [statustable]").
        static const QRegularExpression from(QStringLiteral("\\bfrom\\s+\\[?(\\w+)\\]?"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto m = from.match(settings_.recordSource);
        widgets::RecordChanges::show(this, records_->databaseName(),
                                     m.hasMatch() ? m.captured(1) : settings_.recordSource,
                                     records_->bookmark());
    });

    setFixedSize(settings_.size.expandedTo(minimumSizeHint()));
    if (settings_.form == QLatin1String("methodsform"))
        new MethodTemplate(this, records_, navigator_);
}

void ReferenceListForm::load() {
    widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
    records_->setDatabaseName(store::ProgramFolder::databasePath());
    try {
        records_->refresh();
    } catch (const store::EngineError& error) {
        records_->reportError(error);  // the form opens with no current record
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
        records_->addNew();
        nameBox_->setFocus();
    } catch (const store::EngineError&) {
        failed(settings_.addFailure, settings_.addFailureResetsPointer);
    }
}

void ReferenceListForm::deleteRecord() {
    // Delete while a new record is pending discards it: the record shown before Add is shown
    // again and nothing is deleted.
    if (records_->editMode() == store::DataControl::EditMode::AddNew) {
        records_->cancelUpdate();
        repositioned();
        return;
    }
    // No confirmation: the record goes at once, and the one after it (or the new last) is shown.
    try {
        records_->deleteCurrent();
        records_->moveNext();
        if (records_->eof()) records_->moveLast();
    } catch (const store::EngineError&) {
        failed(settings_.deleteFailure, true);
    }
}

void ReferenceListForm::findRecord() {
    // The find index stays current afterwards, so the navigator then follows its order. A search
    // that finds nothing is not reported; a failure of the engine is shown as the data
    // control's own errors are, and leaves the form as it was.
    try {
        records_->setIndex(settings_.findIndex);
        const QString text = Dialogs::ask();
        records_->seek(QStringLiteral(">="), text.isNull() ? QStringLiteral("") : text);
    } catch (const store::EngineError& error) {
        records_->reportError(error);
    }
}

void ReferenceListForm::updateRecord() {
    const QString updated = QStringLiteral("Record Updated");
    try {
        records_->updateRecord();
        if (!settings_.updatedMessageAfterMove) Dialogs::inform(updated);
        records_->setBookmark(records_->lastModified());
        if (settings_.updatedMessageAfterMove) Dialogs::inform(updated);
    } catch (const store::EngineError& error) {
        if (widgets::FailureMessage::isOtherUserChange(error))
            failed(error.text(), true);
        else
            failed(widgets::FailureMessage::isInputError(error) ? settings_.updateFailure
                                                                : error.text(),
                   settings_.updateFailureResetsPointer);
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
        navigator_->setCaption(QStringLiteral("Record: ") +
                               QString::number(records_->absolutePosition() + 1));
    } catch (const store::EngineError&) {
        // No position in this mode: the caption stays as it was.
    }
}

void ReferenceListForm::validating() {
    Pointer::set(Pointer::Shape::Hourglass);
}

}  // namespace ostrel::reference
