#include "tests/support/forms/FormDriver.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "tests/support/doubles/FakeMainMenu.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::test {

FormDriver::FormDriver(const QString& name, const QStringList& menuCloses,
                       const Registration& forms) {
    auto& registry = widgets::FormRegistry::instance();
    registry.closeAll();
    registry.clearFactories();
    registerFakeMainMenu(registry, menuCloses);
    forms(registry);
    registry.show(widgets::FormRegistry::mainMenuName());
    form = registry.show(name);
}

FormDriver::~FormDriver() {
    widgets::FormRegistry::instance().closeAll();
}

QString FormDriver::text(const QString& field) const {
    if (auto* combo = child<widgets::LookupCombo>(field)) return combo->text();
    if (auto* date = child<widgets::DatePicker>(field)) return date->text();
    if (auto* line = child<QLineEdit>(field)) return line->text();
    if (auto* memo = child<QPlainTextEdit>(field)) return memo->toPlainText();
    return QStringLiteral("<no field %1>").arg(field);
}

void FormDriver::click(const QString& button) const {
    auto* b = child<QAbstractButton>(button);
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

void FormDriver::navigate(const QString& button) const {
    auto* navigator = child<QWidget>(QStringLiteral("datPrimaryRSNavigator"));
    QVERIFY(navigator);
    auto* b = navigator->findChild<QToolButton*>(button);
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace ostrel::test
