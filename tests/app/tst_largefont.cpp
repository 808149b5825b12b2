// With a larger desktop font every caption beside a field shows its whole text: a caption's box
// grows to it.

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "tests/app/ProgramDriver.h"

using namespace ostrel;
using test::ProgramDriver;

// Each row names a main menu button and the form it opens. The test enlarges the application's
// font, starts the program through the driver, opens the form and measures the labels that belong
// to a field, gathering those too narrow for their text into one message. The font is shared by
// the whole application, so it is set before the driver builds a window and put back once the
// driver is gone.
class TestLargeFont : public QObject {
    Q_OBJECT

private slots:
    void captionsShowTheirWholeText_data();
    void captionsShowTheirWholeText();
};

void TestLargeFont::captionsShowTheirWholeText_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform";
    QTest::newRow("itemform") << "menuitem"
                              << "itemform";
    QTest::newRow("periodform") << "menuperiod"
                                << "periodform";
    QTest::newRow("schedulesform") << "menuschedules"
                                   << "schedulesform";
}

void TestLargeFont::captionsShowTheirWholeText() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(before.pointSizeF() * 1.4);
    QApplication::setFont(large);
    {
        ProgramDriver p;
        QVERIFY(p.start());
        QVERIFY(p.press("startup", opener));
        QWidget* f = p.form(form);
        QVERIFY(f);
        QStringList cut;
        int captions = 0;
        for (QLabel* label : f->findChildren<QLabel*>()) {
            // A buddy is what marks a label as a field's caption; other labels are not measured.
            if (!label->buddy() || label->text().isEmpty()) continue;
            ++captions;
            const int needed =
                label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth();
            // The frame is added on both sides, so the text is weighed against the contents alone:
            // with a frame of 1, an 80 wide text needs 82, and contents of 79 give 81 and fail.
            if (label->contentsRect().width() + 2 * label->frameWidth() < needed)
                cut << QStringLiteral("%1 \"%2\" (%3 of %4)")
                           .arg(label->objectName(), label->text())
                           .arg(label->width())
                           .arg(needed);
        }
        // Without this a form with no caption found would pass unmeasured.
        QVERIFY(captions > 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }
    QApplication::setFont(before);
}

QTEST_MAIN(TestLargeFont)
#include "tst_largefont.moc"
