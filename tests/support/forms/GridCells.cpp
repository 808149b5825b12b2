#include "tests/support/forms/GridCells.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include "store/records/DataControl.h"
#include "widgets/grid/DataGrid.h"

namespace ostrel::test {

bool typeIntoCell(widgets::DataGrid* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    if (!editor) return false;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an edit ended by Return when it next runs.
    for (int i = 0; i < 100 && grid->viewport()->findChild<QLineEdit*>(); ++i)
        QCoreApplication::processEvents();
    return !grid->viewport()->findChild<QLineEdit*>();
}

widgets::DataGrid* gridOnQuery(QWidget* window, const QString& database, const QString& sql,
                               const QVariantList& parameters,
                               const QList<widgets::DataGrid::Column>& columns, bool editCells,
                               bool deleteRows) {
    auto* data = new store::DataControl(QStringLiteral("Data7"), window);
    data->setDatabaseName(database);
    data->setMode(store::DataControl::Mode::Query);
    data->setRecordSource(sql, parameters);
    auto* grid = new widgets::DataGrid(QStringLiteral("DBGrid3"), window);
    window->layout()->addWidget(grid);
    grid->bindTo(data, columns);
    grid->setRights(editCells, deleteRows, false);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? grid : nullptr;
}

}  // namespace ostrel::test
