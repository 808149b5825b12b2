#include "shell/register/JetRegisterOffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "import/RegisterImport.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Progress.h"

namespace ostrel::shell {

namespace {

using widgets::Dialogs;

constexpr int RefusalsShown = 20;

QString outcome(const import::ImportReport& report, const QString& reportPath) {
    QStringList lines{report.summary()};
    for (const QString& t : report.missingTables)
        lines << QStringLiteral("Missing table %1.").arg(t);
    for (const QString& f : report.missingFields)
        lines << QStringLiteral("Missing field %1.").arg(f);
    int shown = 0;
    for (const import::Refusal& r : report.refusals) {
        if (++shown > RefusalsShown) {
            lines << QStringLiteral("…");
            break;
        }
        lines << QStringLiteral("%1 row %2 %3 \"%4\": %5")
                     .arg(r.table)
                     .arg(r.row)
                     .arg(r.field, r.value.left(40), r.reason);
    }
    lines << QStringLiteral("The report is in %1.").arg(QDir::toNativeSeparators(reportPath));
    return lines.join('\n');
}

}  // namespace

void JetRegisterOffer::run() {
    const QString path = store::ProgramFolder::databasePath();
    const QString kept = store::ProgramFolder::file(keptName());
    // An import that did not finish (the program was stopped during it) left the old file kept
    // and no register under its name: the old file is put back, and offered again.
    if (!QFileInfo::exists(path) && import::RegisterImport::isJetFile(kept))
        QFile::rename(kept, path);
    if (!import::RegisterImport::isJetFile(path)) return;
    const auto answer = Dialogs::current().message(
        QStringLiteral("The register %1 is a file of the old system. Import it into a new "
                       "register of this system? The old file is kept as %2.")
            .arg(QDir::toNativeSeparators(path), keptName()),
        Dialogs::applicationTitle(), Dialogs::Buttons::YesNo, 1);
    if (answer != Dialogs::Answer::Yes) return;
    if (QFile::exists(kept) || !QFile::rename(path, kept)) {
        Dialogs::inform(QStringLiteral("The old register was not imported: it could not be "
                                       "kept as %1.")
                            .arg(QDir::toNativeSeparators(kept)));
        return;
    }

    // The rows are counted as they are brought in; the import runs in one transaction, which
    // is not stopped halfway, so there is no Cancel.
    auto progress = widgets::Progress::open(
        {Dialogs::applicationTitle(), QStringLiteral("Importing the old register…"), 0, false});
    qint64 steps = -1;
    try {
        const auto report = import::RegisterImport::run(
            kept, store::ProgramFolder::path(), [&](qint64 done, qint64 total) {
                if (total != steps) {
                    steps = total;
                    progress->stage(
                        QStringLiteral("Importing the old register: %1 rows").arg(total), total);
                }
                progress->advance(done);
            });
        progress.reset();
        Dialogs::inform(
            outcome(report, store::ProgramFolder::file(import::ImportReport::fileName())));
    } catch (const store::EngineError& e) {
        progress.reset();
        QFile::rename(kept, path);  // the old file back under its name, as it was
        Dialogs::inform(QStringLiteral("The old register was not imported: ") + e.text());
    }
}

}  // namespace ostrel::shell
