/*
 * Colours the rows of a history grid by calibration result and gives their cells a tip.
 * initStyleOption, for the drawing, and helpEvent, for the tip, both ask markOf, which takes the
 * result from the row the grid's model gives for the index. A cell with no mark is left to the
 * standard delegate.
 */
#include "calibration/HistoryResultMarks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "store/calibration/HistoryResultColumns.h"
#include "store/records/DataControl.h"
#include "widgets/grid/DataGridModel.h"

namespace ostrel::calibration {

namespace {

using Kind = store::CalibrationResult::Kind;

QColor colourOf(Kind kind) {
    switch (kind) {
        case Kind::Pass:
            return QColor(0x00, 0x70, 0x00);
        case Kind::Adjusted:
            return QColor(0x00, 0x40, 0xa0);
        case Kind::Indeterminate:
            return QColor(0xb0, 0x60, 0x00);
        case Kind::Fail:
            return Qt::red;
    }
    return Qt::black;
}

}  // namespace

HistoryResultMarks::HistoryResultMarks(QAbstractItemView* grid) : QStyledItemDelegate(grid) {}

HistoryResultMarks* HistoryResultMarks::install(QAbstractItemView* grid) {
    auto* marks = new HistoryResultMarks(grid);
    // A view doesn't take ownership of its delegate; this one is the grid's child and is deleted
    // with it.
    grid->setItemDelegate(marks);
    return marks;
}

std::optional<HistoryResultMarks::Mark> HistoryResultMarks::markOf(const QModelIndex& index) const {
    const auto* model = qobject_cast<const widgets::DataGridModel*>(index.model());
    // Another kind of model, such as a proxy put in front, fails the cast, and its rows get no
    // marks.
    if (!model || !index.isValid() || !model->control()) return std::nullopt;
    const std::optional<store::ResultRow> row = model->shownRow(index.row());
    if (!row) return std::nullopt;
    const QStringList names = model->control()->fieldNames();
    const qsizetype result = names.indexOf(store::HistoryResultColumns::resultName());
    const qsizetype certificate = names.indexOf(store::HistoryResultColumns::certificateName());
    // The result is required, the certificate is not: without that field its number is left empty.
    if (result < 0 || row->values.isNull(result)) return std::nullopt;
    const QString shown = row->values.text(result);
    // A text that shownKind doesn't know counts as indeterminate, so the row is amber while the
    // tip still gives the text as it stands.
    return Mark{store::CalibrationResult::shownKind(shown).value_or(
                    store::CalibrationResult::Kind::Indeterminate),
                certificate < 0 ? QString() : row->values.text(certificate), shown};
}

void HistoryResultMarks::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    // The base fills the option from the model, so the marks must come after it or be overwritten.
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<Mark> mark = markOf(index);
    if (!mark) return;
    option->palette.setColor(QPalette::Text, colourOf(mark->result));
    if (mark->result == Kind::Fail) option->font.setBold(true);
}

bool HistoryResultMarks::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip)
        if (const std::optional<Mark> mark = markOf(index)) {
            QToolTip::showText(
                event->globalPos(),
                QStringLiteral("Calibration %1: %2").arg(mark->certificateNumber, mark->shown),
                view);
            return true;
        }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace ostrel::calibration
