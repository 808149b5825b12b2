/*
 * Edits test points in a table and turns its rows back into points. pointAt is the one place where
 * a row is read and checked: showRatio calls it after an edit to show the ratio, and accept calls
 * it for each row before taking the list. The kind of tolerance sits in a combo box inside the
 * row; changing it runs kindChanged, which opens or closes the cells that kind uses and then
 * refreshes the ratio. A row must have its items and its combo box before kindChanged, showRatio
 * or pointAt may be called on it.
 */
#include "calibration/TestPointsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/PointCells.h"
#include "store/calibration/CalibrationNumber.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::calibration {

namespace {

using N = CalibrationObjectNames;
using store::CalibrationNumber;
using store::DecisionRule;
using store::Tolerance;

// This array and kindCaptions are read together by index, so an entry added or moved in one needs
// the same change in the other.
const Tolerance::Kind kinds[] = {Tolerance::Kind::Absolute, Tolerance::Kind::PercentOfReading,
                                 Tolerance::Kind::PercentOfSpan, Tolerance::Kind::Limits};
const char* const kindCaptions[] = {"± absolute", "± % of reading", "± % of span",
                                    "Lower / upper limits"};

QString number(double v) {
    return CalibrationNumber::shown(v);
}

}  // namespace

TestPointsDialog::TestPointsDialog(const QString& title,
                                   const std::vector<store::TestPoint>& points,
                                   std::optional<DecisionRule::Kind> rule, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(0, Columns, this)) {
    setObjectName(N::TestPointsDialog);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // Without a rule the combo box is not created and rule_ stays null, which rule() checks for.
    if (rule) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Decision rule:"), this);
        label->setObjectName(N::RuleLabel);
        rule_ = new QComboBox(this);
        rule_->setObjectName(N::Rule);
        // The rule's name travels as item data, so rule() does not depend on the caption. The
        // index set below relies on GuardBand being added second.
        for (DecisionRule::Kind k : {DecisionRule::Kind::Simple, DecisionRule::Kind::GuardBand})
            rule_->addItem(DecisionRule::caption(k), DecisionRule::name(k));
        rule_->setCurrentIndex(*rule == DecisionRule::Kind::GuardBand ? 1 : 0);
        label->setBuddy(rule_);
        row->addWidget(label);
        row->addWidget(rule_);
        row->addStretch();
        layout->addLayout(row);
    }
    table_->setObjectName(N::PointsTable);
    table_->setHorizontalHeaderLabels({"Point", "Nominal", "Unit", "Tolerance", "± / %", "Span",
                                       "Lower", "Upper", "U", "k", "TUR"});
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add Point"), this);
    add->setObjectName(N::AddPointButton);
    auto* remove = new QPushButton(QStringLiteral("&Remove Point"), this);
    remove->setObjectName(N::RemovePointButton);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(N::Buttons);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(box);
    layout->addLayout(buttons);
    // An empty point has no name, which addRow takes as the sign of a fresh row.
    connect(add, &QPushButton::clicked, this, [this] { addRow({}); });
    connect(remove, &QPushButton::clicked, this, &TestPointsDialog::removeRow);
    connect(box, &QDialogButtonBox::accepted, this, &TestPointsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TestPointsDialog::reject);
    // Covers typed cells only; the kind boxes are widgets, do not raise cellChanged, and get their
    // own connection in addRow.
    connect(table_, &QTableWidget::cellChanged, this, [this](int row, int) { showRatio(row); });

    for (const store::TestPoint& p : points) addRow(p);
    // Fitting comes first, as it would overwrite the two widths set after it.
    table_->resizeColumnsToContents();
    table_->setColumnWidth(Name, 160);
    table_->setColumnWidth(Kind, 170);
    resize(1000, 420);
}

// The current item's data holds the rule's name, which is turned back into a kind. A dialog opened
// without a rule answers Simple.
DecisionRule::Kind TestPointsDialog::rule() const {
    return rule_ ? DecisionRule::named(rule_->currentData().toString())
                 : DecisionRule::Kind::Simple;
}

// Appends a row for a given point or a fresh one. Signals stay blocked throughout, because
// cellChanged would lead to pointAt, which needs the row's combo box, before that box is in place.
void TestPointsDialog::addRow(const store::TestPoint& p) {
    const QSignalBlocker quiet(table_);
    const int row = table_->rowCount();
    table_->insertRow(row);
    // A fresh row leaves its nominal and amount blank instead of showing default numbers as if
    // they had been typed; pointAt then asks for them.
    const bool fresh = p.name.isEmpty();
    const auto opt = [](const std::optional<double>& v) { return CalibrationNumber::shown(v); };
    table_->setItem(row, Name, PointCells::editable(p.name));
    table_->setItem(row, Nominal, PointCells::editable(fresh ? QString() : number(p.nominal)));
    table_->setItem(row, Unit, PointCells::editable(p.unit));
    const Tolerance& t = p.tolerance;
    const bool limits = t.kind == Tolerance::Kind::Limits;
    // Cells the kind does not use start blank. A point with limits 9.5 and 10.5 fills Lower and
    // Upper and leaves Amount and Span empty.
    table_->setItem(row, Amount,
                    PointCells::editable(fresh || limits ? QString() : number(t.amount)));
    table_->setItem(
        row, Span,
        PointCells::editable(t.kind == Tolerance::Kind::PercentOfSpan ? number(t.span) : ""));
    table_->setItem(row, Lower, PointCells::editable(limits ? number(t.lower) : QString()));
    table_->setItem(row, Upper, PointCells::editable(limits ? number(t.upper) : QString()));
    table_->setItem(row, U, PointCells::editable(opt(p.uncertainty)));
    table_->setItem(row, K, PointCells::editable(opt(p.coverage)));
    table_->setItem(row, Ratio, PointCells::shown(QString()));
    auto* kind = new QComboBox;
    kind->setObjectName(N::ToleranceKind);
    for (size_t i = 0; i < std::size(kinds); ++i)
        kind->addItem(QString::fromUtf8(kindCaptions[i]), Tolerance::kindName(kinds[i]));
    // Selected before the signal is connected, so kindChanged first runs through the direct call
    // below, when the box is already in the table.
    kind->setCurrentIndex(kind->findData(Tolerance::kindName(t.kind)));
    table_->setCellWidget(row, Kind, kind);
    // The row is looked up at the time of the change, not captured, since removing a row shifts
    // those below it: a box added in row 2 sits in row 1 once row 0 is gone.
    connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
        for (int r = 0; r < table_->rowCount(); ++r)
            if (table_->cellWidget(r, Kind) == kind) kindChanged(r);
    });
    // The blockers in kindChanged and showRatio restore the state they found, so the table stays
    // silent until addRow itself returns.
    kindChanged(row);
    if (fresh) table_->setCurrentCell(row, Name);
}

void TestPointsDialog::removeRow() {
    // currentRow is -1 when no cell is current, as in an empty table; nothing is removed then.
    const int row = table_->currentRow();
    if (row >= 0) table_->removeRow(row);
}

// Only the cells the row's kind of tolerance uses take typing.
void TestPointsDialog::kindChanged(int row) {
    const auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(row, Kind));
    const Tolerance::Kind kind = Tolerance::kindNamed(combo->currentData().toString());
    // Cell changes made here do not trigger showRatio one by one; the call at the end refreshes
    // the ratio once.
    const QSignalBlocker quiet(table_);
    const bool limits = kind == Tolerance::Kind::Limits;
    PointCells::setEditable(table_->item(row, Amount), !limits);
    PointCells::setEditable(table_->item(row, Span), kind == Tolerance::Kind::PercentOfSpan);
    PointCells::setEditable(table_->item(row, Lower), limits);
    PointCells::setEditable(table_->item(row, Upper), limits);
    showRatio(row);
}

// An incomplete row is normal while typing, so the problem is dropped and the ratio cell is just
// emptied.
void TestPointsDialog::showRatio(int row) {
    QString problem;
    const std::optional<store::TestPoint> p = pointAt(row, &problem);
    const std::optional<double> ratio = p ? p->uncertaintyRatio() : std::nullopt;
    // Setting the ratio's text would otherwise raise cellChanged and call showRatio again.
    const QSignalBlocker quiet(table_);
    table_->item(row, Ratio)
        ->setText(ratio ? QLocale().toString(*ratio, 'f', 1) + QStringLiteral(" : 1") : QString());
}

// Reads the cells in a fixed order and stops at the first problem, so a failed row has exactly one
// message. Cells the chosen kind does not use are not read, so text left in them cannot fail the
// row. problem must not be null.
std::optional<store::TestPoint> TestPointsDialog::pointAt(int row, QString* problem) const {
    store::TestPoint p;
    p.name = PointCells::text(*table_, row, Name).trimmed();
    p.unit = PointCells::text(*table_, row, Unit).trimmed();
    const auto* combo = qobject_cast<QComboBox*>(table_->cellWidget(row, Kind));
    p.tolerance.kind = Tolerance::kindNamed(combo->currentData().toString());
    problem->clear();
    // Reads a required number. PointCells::number reports bad text but not an empty cell, so the
    // message for that is made here: an empty Span in the third row gives "Row 3, Span: a number
    // is needed."
    const auto need = [&](int column, double& into) {
        const std::optional<double> v = PointCells::number(*table_, row, column, problem);
        if (!v && problem->isEmpty())
            *problem = QStringLiteral("Row %1, %2: a number is needed.")
                           .arg(row + 1)
                           .arg(table_->horizontalHeaderItem(column)->text());
        if (v) into = *v;
        return problem->isEmpty();
    };
    if (!need(Nominal, p.nominal)) return std::nullopt;
    // The && chains stop at the first failure, so a later cell cannot replace its message. Span is
    // asked for only with a percentage of span.
    const bool ok = p.tolerance.kind == Tolerance::Kind::Limits
                        ? need(Lower, p.tolerance.lower) && need(Upper, p.tolerance.upper)
                        : need(Amount, p.tolerance.amount) &&
                              (p.tolerance.kind != Tolerance::Kind::PercentOfSpan ||
                               need(Span, p.tolerance.span));
    if (!ok) return std::nullopt;
    // U and k may be empty, so they are read without need; only text that is no number fails the
    // row.
    p.uncertainty = PointCells::number(*table_, row, U, problem);
    if (problem->isEmpty()) p.coverage = PointCells::number(*table_, row, K, problem);
    // The point's own check runs last, on a fully filled point, and its text gets the row number
    // in front.
    if (problem->isEmpty())
        if (const QString why = p.problem(); !why.isEmpty())
            *problem = QStringLiteral("Row %1: %2").arg(row + 1).arg(why);
    if (!problem->isEmpty()) return std::nullopt;
    return p;
}

// The points are gathered in a local list and moved to points_ only when all rows are usable, so
// points() is empty until OK succeeds. At the first bad row the message is shown, that row is made
// current and the dialog stays open. A table without rows is accepted as an empty list.
void TestPointsDialog::accept() {
    std::vector<store::TestPoint> points;
    for (int row = 0; row < table_->rowCount(); ++row) {
        QString problem;
        const std::optional<store::TestPoint> p = pointAt(row, &problem);
        if (!p) {
            widgets::Dialogs::inform(problem);
            table_->setCurrentCell(row, Name);
            return;
        }
        points.push_back(*p);
    }
    points_ = std::move(points);
    QDialog::accept();
}

}  // namespace ostrel::calibration
