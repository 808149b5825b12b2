// What a user is told when a change fails: the handler's fixed text for a fault of their input,
// the failure's own words for a fault that is not theirs.
#include <QtTest>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/seams/FailureMessage.h"

using ostrel::store::EngineError;
using ostrel::widgets::FailureMessage;
namespace errors = ostrel::store::errors;

// Passes FailureMessage::show one failure per row and checks, through the ScriptedDialogs double,
// which of two texts the user was told. The failure's own words and the handler's fixed text are
// the same in all rows, so the error number alone decides the outcome. The value show returns is
// checked too: it is true only for a change made by another user.
class FailureMessageTest : public QObject {
    Q_OBJECT
private slots:
    void toldOnce_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("fixed");  // the fixed text is shown, not the failure's own
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("duplicate") << errors::DuplicateValue << true << false;
        QTest::newRow("required field") << errors::FieldRequired << true << false;
        QTest::newRow("no date") << errors::InvalidDate << true << false;
        QTest::newRow("no number") << errors::InvalidNumber << true << false;
        QTest::newRow("too long") << errors::TextTooLong << true << false;
        QTest::newRow("server down") << errors::IoError << false << false;
        QTest::newRow("permission") << errors::ReadOnly << false << false;
        QTest::newRow("answer lost") << errors::InDoubt << false << false;
        // Although the user may have typed the character, the failure's own words are expected
        // here, unlike for the input faults above.
        QTest::newRow("control character") << errors::ControlCharacter << false << false;
        QTest::newRow("busy") << errors::Locked << false << false;
        QTest::newRow("layout") << errors::LayoutDiffers << false << false;
        // The one row where show returns true; the message still appears, in the failure's own
        // words.
        QTest::newRow("other user") << errors::ChangedByOther << false << true;
    }
    void toldOnce() {
        QFETCH(int, number);
        QFETCH(bool, fixed);
        QFETCH(bool, otherUser);
        // Made before show is called, so that the message is recorded instead of opening a box.
        ostrel::test::ScriptedDialogs dialogs;
        const EngineError failure(number, QStringLiteral("The reason itself."));
        QCOMPARE(FailureMessage::show(failure, QStringLiteral("Error in Input, Retry!")),
                 otherUser);
        // Comparing the whole list also proves that exactly one message was shown.
        QCOMPARE(dialogs.messages(), QStringList{fixed ? QStringLiteral("Error in Input, Retry!")
                                                       : QStringLiteral("The reason itself.")});
    }
};

QTEST_MAIN(FailureMessageTest)
#include "tst_failuremessage.moc"
