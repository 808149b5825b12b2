#include "shell/register/DatabaseRepair.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>

#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::shell {

namespace {
using widgets::Dialogs;

DatabaseRepair::Engine& engine() {
    static DatabaseRepair::Engine e;
    return e;
}

// The engine's repair on a thread of its own, so that the window keeps drawing: a modal progress
// box shows its steps (once it has taken a moment) and its Stop button stops it, the file left as
// it was.
std::vector<store::Repair::Error> repairAside(const QString& path) {
    QProgressDialog progress(QStringLiteral("Repairing the register…"), QStringLiteral("Stop"), 0,
                             0, QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("repairprogress"));
    progress.setWindowTitle(Dialogs::applicationTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> finished{false};
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop = true; });
    std::vector<store::Repair::Error> errors;
    std::thread worker([&] {
        store::Repair::Progress told;
        told.stop = &stop;
        told.step = [&](int d, int t) {
            total = t;
            done = d;
        };
        errors = store::Repair::run(path, told);
        finished = true;
    });
    while (!finished) {
        if (total > 0) {
            progress.setMaximum(total);
            progress.setValue(std::min(done.load(), total.load() - 1));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    worker.join();
    progress.close();
    return errors;
}

}  // namespace

void DatabaseRepair::setEngine(Engine e) {
    engine() = std::move(e);
}

QString DatabaseRepair::errorText(const store::Repair::Error& error) {
    // The lines are broken by a lone carriage return each. A salvage ended the repair: the box
    // says so, then what was damaged and what the register now holds.
    if (error.recovered)
        return QStringLiteral("End of repair procedure!") + QChar(13) + error.description;
    return QStringLiteral("Repair unsuccessful!") + QChar(13) + QStringLiteral("Error number: ") +
           QString::number(error.number) + QChar(13) + error.description;
}

void DatabaseRepair::run() {
    const auto answer =
        Dialogs::current().message(QStringLiteral("Repair the Ostrel Database?"),
                                   Dialogs::applicationTitle(), Dialogs::Buttons::YesNo, 1);
    if (answer != Dialogs::Answer::Yes) return;

    const QString path = store::ProgramFolder::databasePath();
    const auto errors = engine() ? engine()(path) : repairAside(path);
    if (errors.empty()) {
        Dialogs::inform(
            store::ServerRegister::isServer(path)
                ? QStringLiteral("End of repair procedure!") + QChar(13) +
                      QStringLiteral("The register is kept on a PostgreSQL server, which looks "
                                     "after its own files: its layout and rules were checked and "
                                     "are sound; nothing was rebuilt.")
                : QStringLiteral("End of repair procedure!"));
        return;
    }
    for (const auto& error : errors) Dialogs::inform(errorText(error));
}

}  // namespace ostrel::shell
