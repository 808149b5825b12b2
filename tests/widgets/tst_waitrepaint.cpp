// While the program waits on a server (to connect, or for an answer), its windows keep painting
// and the pointer shows the hourglass; no posted call, timer or input of the forms runs inside
// the wait.

#include <QPainter>
#include <QTimer>
#include <QtTest>

#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/MuteServer.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;

namespace {

// A widget that counts its paintings and notes the pointer each one saw.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    bool sawHourglass = false;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        sawHourglass =
            sawHourglass || widgets::Pointer::shape() == widgets::Pointer::Shape::Hourglass;
        QPainter(this).drawText(rect(), QString::number(paints));
    }
};

}  // namespace

class TestWaitRepaint : public QObject {
    Q_OBJECT

private slots:
    void windowsPaintWhileTheServerIsWaitedFor_data();
    void windowsPaintWhileTheServerIsWaitedFor();
};

void TestWaitRepaint::windowsPaintWhileTheServerIsWaitedFor_data() {
    QTest::addColumn<QString>("wait");
    QTest::newRow("connecting to a listener that never answers") << "mute";
    QTest::newRow("a statement the server takes a second over") << "slow";
}

void TestWaitRepaint::windowsPaintWhileTheServerIsWaitedFor() {
    QFETCH(QString, wait);
    if (wait == "slow") OSTREL_SERVER_ONLY();
    widgets::Form window(QStringLiteral("waitingform"));
    auto* counter = new PaintCounter(&window);
    counter->setGeometry(0, 0, 200, 100);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const int before = counter->paints;

    bool queuedRan = false, timerRan = false;
    QMetaObject::invokeMethod(
        &window, [&] { queuedRan = true; }, Qt::QueuedConnection);
    QTimer::singleShot(0, &window, [&] { timerRan = true; });

    QElapsedTimer took;
    took.start();
    QString told;
    std::optional<test::TestFolder> folder;
    std::optional<store::Connection> db;
    if (wait == "mute") {
        test::MuteServer mute;
        told = test::errorTextOf([&] {
            store::RegisterOpener::open(
                QStringLiteral("postgresql://127.0.0.1:%1/ostrel?sslmode=disable&connect_timeout=2")
                    .arg(mute.port()));
        });
        QVERIFY2(told.contains("can't be reached"), qPrintable(told));
    } else {
        folder.emplace();
        db.emplace(store::RegisterOpener::open(folder->databasePath()));
        db->execute("select pg_sleep(1)");
    }
    QVERIFY(took.elapsed() >= 900);
    // About ten paintings a second; at least a few however busy the machine.
    QVERIFY2(counter->paints - before >= 3, qPrintable(QString::number(counter->paints - before)));
    QVERIFY(counter->sawHourglass);
    QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
    QVERIFY(!queuedRan);
    QVERIFY(!timerRan);
    QCoreApplication::processEvents();
    QVERIFY(queuedRan);
    QVERIFY(timerRan);
}

QTEST_MAIN(TestWaitRepaint)
#include "tst_waitrepaint.moc"
