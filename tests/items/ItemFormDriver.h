#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "items/RegisterItemForms.h"
#include "store/records/DataControl.h"
#include "tests/support/forms/FormDriver.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::test {

// One item as the tests write it into itemtable.
struct ItemRow {
    QString item, group, location, department, user1, user2;
};

// Four items whose stored order differs from every index order.
inline const QList<ItemRow>& fourItems() {
    static const QList<ItemRow> rows{
        {"Press-01", "Presses", "Assembly", "Engineering", "c", "a"},
        {"Alpha-07", "Testers", "Stores", "Maintenance", "b", "d"},
        {"Lathe-02", "Lathes", "Workshop", "Quality", "d", "c"},
        {"Mill-03", "Mills", "Bay", "Production", "a", "b"},
    };
    return rows;
}

inline void fillItems(TestFolder& folder, const QList<ItemRow>& rows) {
    for (const auto& r : rows)
        folder.exec(QStringLiteral("insert into itemtable (item, description, \"group\", location, "
                                   "department, user1, user2) values (?, ?, ?, ?, ?, ?, ?)"),
                    {r.item, r.item + QStringLiteral(" description"), r.group, r.location,
                     r.department, r.user1, r.user2});
}

// Opens the main menu and then itemform through the registry, as the main menu's button does,
// and drives it by the names of its controls.
class ItemFormDriver : public FormDriver {
public:
    ItemFormDriver()
        : FormDriver(QStringLiteral("itemform"), {QStringLiteral("itemform")},
                     items::registerItemForms) {}

    store::DataControl* data() const { return child<store::DataControl>("datPrimaryRS"); }

    // Chooses an index by its option's caption.
    void chooseIndex(const QString& caption) const {
        for (auto* option : form->findChildren<QRadioButton*>())
            if (option->text() == caption) {
                // On the round button itself: a click beyond the caption misses it.
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no option ") + caption));
    }

    // The line the user types into for a field.
    QWidget* typingTarget(const QString& field) const {
        if (auto* combo = child<QComboBox>(field)) return combo->lineEdit();
        if (auto* date = child<widgets::DatePicker>(field)) return date->lineEdit();
        return child<QWidget>(field);
    }

    // Replaces what the field holds by typing, as the user would.
    void type(const QString& field, const QString& text) const {
        QWidget* w = typingTarget(field);
        QVERIFY2(w, qPrintable(field));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, lines[i]);
        }
    }

    // The items in the order the navigator walks them from the first.
    QStringList walk() const {
        QStringList seen;
        navigate(QStringLiteral("first"));
        for (int i = 0; i < 50 && data()->hasCurrentRow(); ++i) {
            const QString shown = text();
            if (!seen.isEmpty() && seen.last() == shown) break;  // next stays on the last
            seen << shown;
            navigate(QStringLiteral("next"));
        }
        return seen;
    }
};

}  // namespace ostrel::test
