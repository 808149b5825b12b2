/*
 * Adds the button that opens the labels window on the item shown, passing the row by table name
 * and bookmark.
 */
#include "items/ItemLabelButton.h"

#include <QBoxLayout>
#include <QPushButton>

#include "items/EnabledWith.h"
#include "items/ItemObjectNames.h"
#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::items {

QPushButton* ItemLabelButton::add(QWidget* form, QBoxLayout* row, store::DataControl* items,
                                  QPushButton* findButton) {
    auto* button = new QPushButton(QStringLiteral("La&bel..."), form);
    button->setObjectName(QLatin1String(ItemObjectNames::LabelButton));
    button->setAutoDefault(false);
    row->addWidget(button);
    // Find is disabled while a record is added or edited, and this button follows it.
    new EnabledWith(button, findButton);
    widgets::Handlers::onClick(button, form, [items] {
        if (!items->hasCurrentRow()) return;
        qint64 row = 0;
        try {
            // The bookmark is read before the window is shown, so a failure is reported without
            // opening it.
            row = items->bookmark();
        } catch (const store::EngineError& error) {
            items->reportError(error);
            return;
        }
        // show can give a null pointer, in which case no row is passed on.
        if (widgets::Form* labels =
                widgets::FormRegistry::instance().show(QStringLiteral("itemlabelsform")))
            labels->showRow(QStringLiteral("itemtable"), row);
    });
    return button;
}

}  // namespace ostrel::items
