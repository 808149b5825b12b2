/*
 * Edits a grid cell through simulated keys, finding the editor as a QLineEdit below the grid's
 * viewport.
 */
#include "tests/support/GridCells.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "widgets/DataGrid.h"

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
    // Also false when the editor is still there after 100 rounds of events, so true means the edit
    // was closed, not merely typed.
    return !grid->viewport()->findChild<QLineEdit*>();
}

}  // namespace ostrel::test
