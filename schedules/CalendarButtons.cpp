/*
 * Adds two buttons to a form's grid and carries out the calendar export behind the first. The
 * export asks for a path, reads the due actions through a read-only connection, builds the whole
 * calendar in memory and only then touches the file. The second button just shows another form
 * through the registry.
 */
#include "schedules/CalendarButtons.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSaveFile>

#include "schedules/SchedulesObjectNames.h"
#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/reminders/DueActions.h"
#include "store/reminders/IcsCalendar.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::schedules {

namespace {

QPushButton* button(widgets::Form* form, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, form);
    b->setObjectName(QLatin1String(name));
    // In a dialog, Enter presses an auto-default button; turning this off keeps Enter in a field
    // from starting an export.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Takes two neighbouring cells, `column` and `column + 1`, which the caller must leave free.
void CalendarButtons::add(widgets::Form* form, QGridLayout* layout, int row, int column) {
    using Names = SchedulesObjectNames;
    QPushButton* save =
        button(form, Names::SaveCalendarButton, QStringLiteral("Save as Calendar..."));
    QPushButton* month = button(form, Names::MonthViewButton, QStringLiteral("&Month View"));
    layout->addWidget(save, row, column);
    layout->addWidget(month, row, column + 1);
    widgets::Handlers::onClick(save, form, [] { saveCalendar(); });
    widgets::Handlers::onClick(
        month, form, [] { widgets::FormRegistry::instance().show(QStringLiteral("monthview")); });
}

void CalendarButtons::saveCalendar() {
    const QString path = widgets::FileDialogs::saveFileName(
        QStringLiteral("Save as Calendar"), QStringLiteral("Ostrel.ics"),
        QStringLiteral("iCalendar files (*.ics)"));
    // An empty path means the user cancelled.
    if (path.isEmpty()) return;
    const QString registerName = store::ProgramFolder::databasePath();
    QByteArray bytes;
    try {
        store::Connection db =
            store::RegisterOpener::open(registerName, store::Connection::Access::ReadOnly);
        // Read once, so that the window of days and the calendar written agree on the day even
        // around midnight.
        const QDate today = store::Clock::today();
        bytes = store::IcsCalendar::write(store::DueActions::read(db, today, DaysAhead),
                                          registerName, today);
    } catch (const store::EngineError& e) {
        widgets::Dialogs::inform(e.text());
        return;
    }
    // QSaveFile replaces the target only on commit(), so after a failed open or a short write an
    // existing file keeps its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        widgets::Dialogs::inform(QStringLiteral("The calendar could not be saved as %1: %2")
                                     .arg(path, file.errorString()));
}

}  // namespace ostrel::schedules
