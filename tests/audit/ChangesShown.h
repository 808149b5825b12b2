#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace ostrel::test {

// The lines the Changes window shows when `click` opens it, read as the user sees them, the
// window then closed.
inline QList<QStringList> changesShownBy(const std::function<void()>& click) {
    QList<QStringList> shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString("frmChanges"));
        auto* grid = window->findChild<QTableWidget*>("grdChanges");
        QVERIFY(grid);
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
            shown << cells;
        }
        QTest::mouseClick(window->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    });
    click();
    return shown;
}

}  // namespace ostrel::test
