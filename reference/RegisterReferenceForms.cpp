/*
 * Gives the registry one factory for each row of ReferenceLists, so that a single form class
 * serves all the lists and differs only by its row and its help topic.
 */
#include "reference/RegisterReferenceForms.h"

#include <QHash>

#include "reference/ReferenceListForm.h"
#include "reference/ReferenceLists.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::reference {

namespace {
// Each list's topic in the help file, which F1 opens.
QString helpTopic(const QString& form) {
    static const QHash<QString, QString> topics = {
        {"groupform", "groups"},           {"locationform", "locations"},
        {"departmentform", "departments"}, {"statusform", "statuses"},
        {"actionform", "actiontypes"},     {"operativeform", "responsibilities"},
        {"periodform", "periods"},         {"methodsform", "methods"}};
    // A form name without an entry falls back to the general reference topic.
    return topics.value(form, QStringLiteral("reference"));
}
}  // namespace

void registerReferenceForms(widgets::FormRegistry& registry) {
    for (const auto& settings : ReferenceLists::all()) {
        // The factory outlives the loop, so it holds a pointer to the row itself.
        const ReferenceListSettings* row = &settings;
        registry.add(settings.form, [row] {
            auto* form = new ReferenceListForm(*row);
            form->setHelpTopic(helpTopic(row->form));
            return form;
        });
    }
}

}  // namespace ostrel::reference
