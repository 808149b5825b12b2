/*
 * Adds a button next to the navigator that edits the test points and decision rule of the current
 * method. A click loads both from the database into a dialog, and accepting the dialog writes them
 * back through the same connection. The dialog doesn't block, so what the save needs is held by
 * its handler.
 */
#include "reference/MethodTemplate.h"

#include <QLayout>
#include <QPushButton>

#include "calibration/TestPointsDialog.h"
#include "reference/ReferenceListObjectNames.h"
#include "store/calibration/CalibrationStore.h"
#include "store/records/DataControl.h"
#include "store/records/SharedConnection.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::reference {

MethodTemplate::MethodTemplate(QWidget* form, store::DataControl* methods, QWidget* beside)
    : QObject(form),
      form_(form),
      methods_(methods),
      button_(new QPushButton(QStringLiteral("Test &Points..."), form)) {
    button_->setObjectName(ReferenceListObjectNames::TestPointsButton);
    // The button is placed by hand, outside the layout, so the layout must run first or the
    // navigator's geometry would not be final. A navigator at x 8 and 340 wide has right() 347,
    // which puts the button at x 359.
    form->layout()->activate();
    const QRect at = beside->geometry();
    button_->setGeometry(at.right() + 12, at.top(), 130, at.height());
    widgets::Handlers::onClick(button_, this, [this] { edit(); });
}

void MethodTemplate::edit() {
    qint64 method = 0;
    QString name;
    std::vector<store::TestPoint> points;
    auto rule = store::DecisionRule::Kind::Simple;
    std::shared_ptr<store::Connection> db;
    try {
        if (!methods_->hasCurrentRow()) {
            widgets::Dialogs::inform(QStringLiteral("No Records"));
            return;
        }
        // Read once here: the save goes to the method shown when the dialog was opened.
        method = methods_->bookmark();
        name = methods_->field(QStringLiteral("method")).toString();
        db = store::SharedConnection::open(methods_->databaseName()).connection;
        points = store::CalibrationStore::methodPoints(*db, method);
        rule = store::CalibrationStore::methodRule(*db, method);
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(QString::fromUtf8(e.what()));
        return;
    }
    auto* dialog = new calibration::TestPointsDialog(QStringLiteral("Test Points: %1").arg(name),
                                                     points, rule, form_);
    // deleteLater waits for the event loop, so the accepted handler can still read the dialog.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The captured shared_ptr keeps the connection open for as long as the dialog may save.
    // Cancelling writes nothing.
    connect(dialog, &QDialog::accepted, this, [dialog, db, method] {
        try {
            store::CalibrationStore::setMethodPoints(*db, method, dialog->points(), dialog->rule());
        } catch (const std::exception& e) {
            widgets::Dialogs::inform(QString::fromUtf8(e.what()));
        }
    });
    dialog->open();
}

}  // namespace ostrel::reference
