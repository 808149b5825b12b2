// The product's folders stand in layers: a file includes from its own room and from the rooms the
// table below lets it, and nothing else. The test reads every #include "..." of the product's
// sources under OSTREL_SOURCE_DIR and names each one that reaches up a layer or across to a
// sibling, as file:line -> included.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// A room: a folder of the product, which holds its sub-folders unless they are rooms of their
// own, and the rooms its files may include besides its own. "x/..." is the room x with every
// room under it. Lowest first.
struct Room {
    // Relative to the source root, with forward slashes and none at the end, since the lookups add
    // the slash themselves.
    QString folder;
    // A plain entry lets in that one room and not the rooms below it. That is how
    // store/engine/sqlite may use store/engine without reaching store/engine/postgres.
    QStringList mayInclude;
};

// The order is for the reader only, because roomOf() goes through the whole table and takes the
// longest match. A sub-folder without an entry belongs to the nearest room above it:
// shell/register/ counts as shell. Where a parent has no entry, as with store and widgets, a new
// sub-folder has no room until it is added here, and its files are reported.
const QList<Room> kRooms = {
    // store/: the register, its engines and its rules; nothing of the forms.
    {"store/base", {}},
    {"store/schema", {"store/base"}},
    {"store/engine",
     {"store/base", "store/schema", "store/engine/sqlite", "store/engine/postgres"}},
    {"store/engine/sqlite", {"store/base", "store/schema", "store/engine"}},
    {"store/engine/postgres", {"store/base", "store/schema", "store/engine"}},
    {"store/audit", {"store/base", "store/schema", "store/engine/..."}},
    {"store/layout", {"store/base", "store/schema", "store/engine/...", "store/audit"}},
    {"store/files", {"store/base", "store/engine/...", "store/layout"}},
    {"store/reading", {"store/base", "store/schema", "store/engine/..."}},
    {"store/writing", {"store/base", "store/schema", "store/engine/...", "store/layout"}},
    {"store/records",
     {"store/base", "store/schema", "store/engine/...", "store/audit", "store/layout",
      "store/files", "store/reading", "store/writing"}},
    {"store/rules", {"store/base", "store/schema", "store/engine/...", "store/records"}},
    {"store/calibration",
     {"store/base", "store/schema", "store/engine/...", "store/layout", "store/reading",
      "store/writing"}},
    {"store/repair",
     {"store/base", "store/schema", "store/engine/...", "store/layout", "store/files",
      "store/attachments"}},
    {"store/attachments", {"store/base", "store/engine/..."}},
    {"store/traceability", {"store/base", "store/schema", "store/engine/..."}},
    {"store/reminders",
     {"store/base", "store/schema", "store/engine/...", "store/layout", "store/writing"}},
    {"import", {"store/..."}},
    // widgets/: what the forms are built of.
    {"widgets/seams", {"store/..."}},
    {"widgets/form", {"store/...", "widgets/seams"}},
    {"widgets/bound", {"store/...", "widgets/seams", "widgets/form"}},
    {"widgets/grid", {"store/...", "widgets/seams", "widgets/form", "widgets/bound"}},
    // The calibration dialogs, which the action and method forms open.
    {"calibration", {"store/...", "widgets/..."}},
    // The form folders, none of which includes another; the shell offers the import.
    {"shell", {"store/...", "import", "widgets/..."}},
    {"reference", {"store/...", "widgets/...", "calibration"}},
    {"items", {"store/...", "widgets/..."}},
    {"actions", {"store/...", "widgets/...", "calibration"}},
    {"schedules", {"store/...", "widgets/...", "calibration"}},
    {"calendar", {"store/...", "widgets/..."}},
    {"traceability", {"store/...", "widgets/..."}},
    {"reports/outcome", {"store/..."}},
    {"reports/definition", {"store/...", "reports/outcome"}},
    {"reports/rows", {"store/...", "reports/outcome", "reports/definition"}},
    {"reports/output", {"store/...", "reports/outcome"}},
    {"reports/layout",
     {"store/...", "reports/outcome", "reports/definition", "reports/rows", "reports/output"}},
    {"reports/preview",
     {"store/...", "widgets/...", "reports/outcome", "reports/definition", "reports/layout",
      "reports/output"}},
    {"reports/labels", {"store/...", "widgets/...", "reports/outcome"}},
    {"reports", {"store/...", "widgets/...", "reports/..."}},
    {"audit", {"store/...", "widgets/..."}},
    // The program, which puts every form together, and the tools beside it.
    {"app",
     {"store/...", "import", "widgets/...", "shell", "reference", "items", "actions", "schedules",
      "calendar", "reports/...", "calibration", "traceability", "audit"}},
    {"tools", {"store/...", "import"}},
    // The build's icon export draws the shell's icon.
    {"packaging", {"store/...", "widgets/...", "shell"}},
};

// The room that holds a file or a folder: the deepest room folder it lies in; null for none.
const Room* roomOf(const QString& path) {
    const Room* found = nullptr;
    // The added slash keeps a room from claiming a folder whose name merely begins the same way.
    // store/engine/sqlite/SqliteConnection.h matches both store/engine, 12 characters, and
    // store/engine/sqlite, 19, and the longer one wins. Two different rooms of equal length can't
    // both match, so there are no ties.
    for (const Room& room : kRooms)
        if (path.startsWith(room.folder + QLatin1Char('/')) &&
            (!found || room.folder.size() > found->folder.size()))
            found = &room;
    // Points into kRooms, which is constant, so the pointer stays good for the whole run.
    return found;
}

// Takes the folder of a room, as found by roomOf(), and not the path of a file. A room may include
// from itself without listing itself.
bool lets(const Room& room, const QString& other) {
    if (other == room.folder) return true;
    for (const QString& allowed : room.mayInclude) {
        if (allowed.endsWith(QLatin1String("/..."))) {
            // Cuts off the slash and the three dots: "store/engine/..." becomes "store/engine".
            const QString folder = allowed.chopped(4);
            // Covers the named room itself as well as those below it. This is why "reports/..."
            // lets app include reports/ReportsForm.h, which lies directly in reports.
            if (other == folder || other.startsWith(folder + QLatin1Char('/'))) return true;
        } else if (other == allowed) {
            return true;
        }
    }
    return false;
}

// Why `file` may not include `included`; empty when it may.
QString offence(const QString& file, const QString& included) {
    // A file without a room is an offence in itself, so a new folder can't slip past the table
    // unnoticed.
    const Room* from = roomOf(file);
    if (!from) return QStringLiteral("%1 is in no room of the layering table").arg(file);
    // The included path is looked up as written, so it has to be spelled from the source root. A
    // bare "Clock.h" is in no room and is reported, even when the file lies in the same folder.
    const Room* to = roomOf(included);
    if (!to) return QStringLiteral("%1 is in no room of the layering table").arg(included);
    if (lets(*from, to->folder)) return {};
    return QStringLiteral("%1 may not include %2").arg(from->folder, to->folder);
}

// The product folders, as from the source tree's root.
QStringList topFolders() {
    // Many rooms share a first folder, store above all, and the set keeps each one once, so that
    // no file is read twice.
    QSet<QString> tops;
    // "store/base" gives "store". Whole top folders are taken, so that files in sub-folders
    // without a room are found too. tests is in no entry, so the tests' own sources are not read.
    for (const Room& room : kRooms) tops.insert(room.folder.section(QLatin1Char('/'), 0, 0));
    QStringList sorted(tops.begin(), tops.end());
    // A QSet has no fixed order; sorting keeps the top folders in the same order from run to run.
    sorted.sort();
    return sorted;
}

}  // namespace

// judgesAnInclude() tries the rule on pairs of paths, and noIncludeReachesUpOrAcross() applies the
// same offence() to the real sources. If only the second fails, look at the includes or the table
// before the matching code.
class TestLayering : public QObject {
    Q_OBJECT

private slots:
    void judgesAnInclude_data();
    void judgesAnInclude();
    void noIncludeReachesUpOrAcross();
};

// The paths are only compared as text, so the files named here need not exist. The rows depend on
// kRooms: a change to what a room may include can turn an expected answer round.
void TestLayering::judgesAnInclude_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("down a room") << "store/writing/RowWriter.cpp"
                                 << "store/base/ShortDate.h" << true;
    QTest::newRow("its own room") << "store/base/Clock.cpp"
                                  << "store/base/Clock.h" << true;
    QTest::newRow("up a room") << "store/base/Clock.cpp"
                               << "store/records/DataControl.h" << false;
    QTest::newRow("the common engine into its engines")
        << "store/engine/Connection.cpp"
        << "store/engine/sqlite/SqliteConnection.h" << true;
    QTest::newRow("one engine into the other")
        << "store/engine/sqlite/SqliteConnection.cpp"
        << "store/engine/postgres/PostgresConnection.h" << false;
    QTest::newRow("the engine into the layout above it") << "store/engine/Connection.cpp"
                                                         << "store/layout/LayoutVersion.h" << false;
    QTest::newRow("the engine into the dialect") << "store/engine/Connection.h"
                                                 << "store/schema/SqlDialect.h" << true;
    QTest::newRow("the shared handles through the opener")
        << "store/records/SharedConnection.cpp"
        << "store/layout/RegisterOpener.h" << true;
    QTest::newRow("the store into the widgets") << "store/schema/Schema.cpp"
                                                << "widgets/form/Form.h" << false;
    QTest::newRow("a form folder into another") << "items/ItemForm.cpp"
                                                << "actions/ActionForm.h" << false;
    QTest::newRow("the reports into a form folder") << "reports/ReportsForm.cpp"
                                                    << "schedules/SchedulesForm.h" << false;
    QTest::newRow("the shell into the import") << "shell/register/JetRegisterOffer.cpp"
                                               << "import/RegisterImport.h" << true;
    QTest::newRow("another form folder into the import") << "items/ItemForm.cpp"
                                                         << "import/RegisterImport.h" << false;
    QTest::newRow("a seam into the forms it serves") << "widgets/seams/Dialogs.cpp"
                                                     << "widgets/form/Form.h" << false;
    QTest::newRow("a report's outcome from its definition")
        << "reports/definition/ReportDefinitionReader.cpp"
        << "reports/outcome/ReportFailure.h" << true;
    QTest::newRow("the page sinks into the laying out")
        << "reports/output/PainterSink.cpp"
        << "reports/layout/ListingLayout.h" << false;
    // ReportEngine.h lies directly in reports. The preview lists several rooms below reports but
    // not reports itself, so this counts as reaching up.
    QTest::newRow("the preview into the report engine") << "reports/preview/ReportPreview.cpp"
                                                        << "reports/ReportEngine.h" << false;
    QTest::newRow("the program into every form") << "app/main.cpp"
                                                 << "reports/ReportsForm.h" << true;
    QTest::newRow("a tool into the forms") << "tools/newdb.cpp"
                                           << "widgets/form/Form.h" << false;
    // There is no entry for widgets alone, so widgets/panes finds no room to fall back on. The
    // included file would be allowed from any room in the table.
    QTest::newRow("a folder the table doesn't know") << "widgets/panes/Pane.cpp"
                                                     << "store/base/Clock.h" << false;
}

void TestLayering::judgesAnInclude() {
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    // Only whether there is an offence is compared; the wording of the reason is left open.
    QCOMPARE(offence(file, included).isEmpty(), allowed);
}

void TestLayering::noIncludeReachesUpOrAcross() {
    // The build has to define OSTREL_SOURCE_DIR as a string literal, since QStringLiteral accepts
    // nothing else.
    const QString root = QStringLiteral(OSTREL_SOURCE_DIR);
    // Takes quoted includes only, so Qt and standard headers in angle brackets are passed over.
    // Blanks around the # are allowed, but an include behind // does not match, because the # must
    // come first on the line.
    static const QRegularExpression includeLine(
        QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList offences;
    int files = 0;
    for (const QString& top : topFolders()) {
        QDirIterator it(root + QLatin1Char('/') + top, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = path.mid(root.size() + 1);
            QFile source(path);
            // A source that can't be opened ends the test as failed; skipping it would leave its
            // includes unread.
            QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
            ++files;
            int line = 0;
            while (!source.atEnd()) {
                // Counted before the match is tried, so the first line of a file is 1, as editors
                // number it.
                ++line;
                const auto match = includeLine.match(QString::fromUtf8(source.readLine()));
                if (!match.hasMatch()) continue;
                const QString included = match.captured(1);
                const QString why = offence(file, included);
                if (!why.isEmpty())
                    offences << QStringLiteral("%1:%2 -> %3 (%4)")
                                    .arg(file)
                                    .arg(line)
                                    .arg(included, why);
            }
        }
    }
    // With a wrong root the loops would find no files and so no offences, and the test would pass
    // without having read anything. This check turns that into a failure.
    QVERIFY2(files > 100,
             qPrintable(QStringLiteral("only %1 sources under %2").arg(files).arg(root)));
    // Offences are gathered over all files and reported together, so one run shows everything
    // there is to correct.
    QVERIFY2(offences.isEmpty(), qPrintable(QLatin1Char('\n') + offences.join(QLatin1Char('\n'))));
}

// No window is opened here, so the test runs without a graphical display.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
