/*
 * Checks the register under an hourglass pointer and turns the findings into one message box. An
 * engine error ends the run with its own text. A sound register gets a line of confirmation and
 * any other a short list of problems, both closing with the number of entries and the last hash.
 */
#include "shell/register/AuditTrailCheck.h"

#include "store/audit/AuditVerify.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::shell {

void AuditTrailCheck::run() {
    using widgets::Dialogs;
    store::AuditVerify::Findings found;
    widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
    try {
        store::Connection db = store::RegisterOpener::open(store::ProgramFolder::databasePath());
        found = store::AuditVerify::run(db);
    } catch (const store::EngineError& e) {
        // The pointer is set back before a box is shown, here as on the normal path, so that no
        // message is answered under an hourglass.
        widgets::Pointer::set(widgets::Pointer::Shape::Default);
        Dialogs::inform(QStringLiteral("The audit trail couldn't be checked: %1").arg(e.text()));
        return;
    }
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
    const QString summary =
        QStringLiteral("%1 entries in the audit trail; last hash %2.")
            .arg(found.entries)
            .arg(found.lastHash.isEmpty() ? QStringLiteral("(none)") : found.lastHash);
    if (found.sound()) {
        Dialogs::inform(QStringLiteral("The register is as its audit trail says.") + QChar(13) +
                        summary);
        return;
    }
    // The box takes ten problems at most. The rest are counted from problemCount, not from the
    // list: with 14 problems and ten lines shown, the last line says 4 more.
    QStringList lines = found.problems.mid(0, 10);
    if (found.problemCount > lines.size())
        lines << QStringLiteral("... and %1 more (ostrel-audit verify lists them all).")
                     .arg(found.problemCount - lines.size());
    Dialogs::inform(QStringLiteral("The register is NOT as its audit trail says.") + QChar(13) +
                    lines.join(QChar(13)) + QChar(13) + summary);
}

}  // namespace ostrel::shell
