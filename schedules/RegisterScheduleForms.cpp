/*
 * Registers a factory that makes a new schedules window with its help topic set, under the name
 * the window later closes itself by.
 */
#include "schedules/RegisterScheduleForms.h"

#include "schedules/SchedulesForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::schedules {

void registerScheduleForms(widgets::FormRegistry& registry) {
    registry.add(SchedulesForm::formName(), [] {
        auto* form = new SchedulesForm;
        form->setHelpTopic(QStringLiteral("schedules"));  // F1's topic in the help file
        return form;
    });
}

}  // namespace ostrel::schedules
