// The item form's multi-line fields, Supplier and Memo, keep their characters: a field the user
// did not touch is written back exactly as it was stored, and what is typed is stored as typed.
#include <QtTest>

#include "items/ItemObjectNames.h"
#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;

namespace {
// A no-break space, a line separator, a paragraph separator and a line feed.
const QString Unusual = QStringLiteral("a\u00A0b\u2028c\u2029d\ne");
}  // namespace

class TestItemText : public QObject {
    Q_OBJECT
private slots:
    void untouchedFieldsAreNotRewritten_data() {
        QTest::addColumn<QString>("edited");  // the field the user changes
        QTest::newRow("another field") << "txtFields(1)";
        QTest::newRow("the memo") << QString(items::ItemObjectNames::MemoBox);
    }
    void untouchedFieldsAreNotRewritten() {
        QFETCH(QString, edited);
        test::TestFolder folder;
        folder.exec("insert into itemtable (item, description, supplier, memo) values (?, ?, ?, ?)",
                    {"Press-01", "Press", Unusual, Unusual});
        test::ScriptedDialogs dialogs;
        ItemFormDriver d;
        d.click("editc");
        const QString typed = QStringLiteral("x\u00A0y");
        d.type(edited, typed);
        d.click("cmdUpdate");
        QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
        QCOMPARE(folder.scalar("select supplier from itemtable").toString(), Unusual);
        QCOMPARE(folder.scalar("select memo from itemtable").toString(),
                 edited == "txtFields(1)" ? Unusual : typed);
    }
};

QTEST_MAIN(TestItemText)
#include "tst_itemtext.moc"
