// Every text of every form reads at 4.5:1 or more against what it is drawn on, on the default
// light palette and on a dark one: captions, banners, fields (locked ones too, which show their
// record at full contrast), lists and buttons. The form's own colours stay as designed on the
// light palette.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QtTest>

#include "tests/app/EveryForm.h"
#include "tests/app/ProgramDriver.h"
#include "widgets/form/ReadableColours.h"

using namespace ostrel;
using test::ProgramDriver;
using widgets::ReadableColours;

namespace {

// The colour pairs are read from the palettes of live widgets, not from painted pixels.
// everyTextReads sets the application palette, starts the program, opens one form and hands it to
// readings(), which turns each visible text into a description and a contrast; those below the
// minimum are then reported together. backgroundOf and groupOf pick the palette entries to
// compare. The two smaller tests check ReadableColours by itself, since the form test measures
// with the same contrast function.
const QString kMenu = QStringLiteral("startup");

QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    // Grey 127 on the disabled base of 53 comes to only about 3.1:1. A locked field that simply
    // took these colours would therefore fail everyTextReads in its dark rows.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

// What a widget is drawn on: its own background where it fills it, else its parent's.
QColor backgroundOf(const QWidget* w) {
    // A caption that does not fill its background is seen against the nearest ancestor that does,
    // or against the window that ends the chain. The colour follows that ancestor's own palette,
    // role and enabled state, which can differ from the caption's. A widget without a parent is a
    // window, so white is left for a null w.
    for (const QWidget* c = w; c; c = c->parentWidget())
        if (c->autoFillBackground() || c->isWindow())
            return c->palette().color(c->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      c->backgroundRole());
    return Qt::white;
}

QPalette::ColorGroup groupOf(const QWidget* w) {
    return w->isEnabled() ? QPalette::Active : QPalette::Disabled;
}

struct Reading {
    QString what;
    double contrast;
};

// The text colour and its background of each text the form shows.
QList<Reading> readings(QWidget* form) {
    QList<Reading> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Widgets on a tab page that is not in front are not visible, so a form is measured as it
        // stands when it opens.
        if (!w->isVisible()) continue;
        const QPalette& p = w->palette();
        const QPalette::ColorGroup g = groupOf(w);
        QColor fg, bg;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Disabled captions and buttons are passed over, but disabled fields are measured
            // below, because a locked field must still be legible.
            if (label->text().trimmed().isEmpty() || !label->isEnabled()) continue;
            fg = p.color(g, QPalette::WindowText);
            bg = backgroundOf(w);
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                   qobject_cast<QAbstractItemView*>(w)) {
            // Fields and lists count even when they are empty, and their background is the Base of
            // their own palette, not what backgroundOf would find.
            fg = p.color(g, QPalette::Text);
            bg = p.color(g, QPalette::Base);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->isEnabled() || button->text().isEmpty()) continue;
            fg = p.color(g, QPalette::ButtonText);
            bg = p.color(g, QPalette::Button);
        } else {
            // Containers end up here; what they hold is still measured, as findChildren goes down
            // through all levels.
            continue;
        }
        out.append({QStringLiteral("%1 (%2 on %3%4)")
                        .arg(w->objectName(), fg.name(), bg.name(),
                             w->isEnabled() ? QString() : QStringLiteral(", locked")),
                    ReadableColours::contrast(fg, bg)});
    }
    return out;
}

}  // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void contrastIsReckonedAsUsual_data();
    void contrastIsReckonedAsUsual();
    void aColourIsKeptWhereItReads();
    void everyTextReads_data();
    void everyTextReads();
};

void TestContrast::contrastIsReckonedAsUsual_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(Qt::blue) << QColor(Qt::blue) << 1.0;
    // Blue has a relative luminance of 0.0722, so 1.05 / (0.0722 + 0.05) gives 8.59. Red, at
    // 0.2126, gives 4.0 and so falls just short of 4.5 on white.
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("grey on light grey") << QColor(190, 190, 190) << QColor(239, 239, 239) << 1.62;
}

void TestContrast::contrastIsReckonedAsUsual() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The tolerance is one per cent of the expected ratio: 0.21 at 21:1, but 0.01 at 1:1.
    QVERIFY2(qAbs(ReadableColours::contrast(a, b) - ratio) < 0.01 * ratio,
             qPrintable(QString::number(ReadableColours::contrast(a, b))));
    QCOMPARE(ReadableColours::contrast(b, a), ReadableColours::contrast(a, b));
}

void TestContrast::aColourIsKeptWhereItReads() {
    const QColor lightWindow(239, 239, 239), darkWindow(53, 53, 53);
    // Blue on this light grey is about 7.5:1 and has to come back unchanged. On the dark window it
    // is only about 1.4:1, so there another shade of the same hue is expected.
    QCOMPARE(ReadableColours::textOn(lightWindow, Qt::blue), QColor(Qt::blue));
    const QColor onDark = ReadableColours::textOn(darkWindow, Qt::blue);
    QVERIFY(ReadableColours::contrast(onDark, darkWindow) >= 4.5);
    QCOMPARE(onDark.hue(), QColor(Qt::blue).hue());  // still blue
    const QColor red = ReadableColours::textOn(Qt::white, Qt::red);
    QVERIFY(ReadableColours::contrast(red, Qt::white) >= 4.5);
    QCOMPARE(red.hue(), 0);
    QVERIFY(!ReadableColours::isDark(QApplication::style()->standardPalette()));
    QVERIFY(ReadableColours::isDark(darkPalette()));
}

void TestContrast::everyTextReads_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    for (bool dark : {false, true})
        for (const test::FormOpener& f : test::everyForm())
            QTest::addRow("%s, %s", f.form, dark ? "dark" : "light") << dark << f.opener << f.form;
}

void TestContrast::everyTextReads() {
    QFETCH(bool, dark);
    QFETCH(QString, opener);
    QFETCH(QString, form);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    {
        // The inner block ends the program before the earlier palette is put back; the palette is
        // set before it starts, so the forms are built under it.
        ProgramDriver p;
        QVERIFY(p.start());
        // With an empty opener no button is pressed and the form must be there once the program
        // has started.
        if (!opener.isEmpty()) QVERIFY(p.press(kMenu, opener));
        QWidget* f = p.form(form);
        QVERIFY(f);
        QStringList poor;
        const QList<Reading> all = readings(f);
        for (const Reading& r : all)
            if (r.contrast < ReadableColours::kMinimumContrast)
                poor << QStringLiteral("%1 %2:1").arg(r.what).arg(r.contrast, 0, 'f', 1);
        // Without this a form in which readings() found nothing would pass, as its list of poor
        // texts would be empty too.
        QVERIFY(all.size() > 3);
        QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
    }
    QApplication::setPalette(before);
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
