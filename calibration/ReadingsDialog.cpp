/*
 * Shows one table row per calibration point and keeps errors, verdicts and the overall result
 * current while readings are typed. An edited cell goes through showRow, which recomputes that
 * row's derived cells and its decision box, and then through showResult, which reads the whole
 * table back with typed and judges it. OK reads the table with typed as well, so what is taken is
 * what was judged on screen. Table row n belongs to points_[n]; rows are added in that order and
 * are not removed. Methods that write cells block the table's signals, so their own writes do not
 * start another round.
 */
#include "calibration/ReadingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/PointCells.h"
#include "store/calibration/CalibrationNumber.h"
#include "store/calibration/CalibrationReadings.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"

namespace ostrel::calibration {

namespace {

using N = CalibrationObjectNames;
using store::CalibrationNumber;
using store::CalibrationResult;
using store::DecisionRule;
using store::PointReading;

// Without a verdict, as for an empty reading cell, the text is empty and the result cell stays
// blank.
QString verdictText(const std::optional<DecisionRule::Verdict>& v) {
    if (!v) return {};
    switch (*v) {
        case DecisionRule::Verdict::In:
            return QStringLiteral("In tolerance");
        case DecisionRule::Verdict::Out:
            return QStringLiteral("OUT");
        case DecisionRule::Verdict::Indeterminate:
            return QStringLiteral("Indeterminate");
    }
    return {};
}

// A missing verdict compares unequal to both values, so it takes the last colour and is not
// dereferenced.
QColor verdictColour(const std::optional<DecisionRule::Verdict>& v) {
    if (v == DecisionRule::Verdict::Out) return Qt::red;
    if (v == DecisionRule::Verdict::Indeterminate) return QColor(0xb0, 0x60, 0x00);
    return QColor(0x00, 0x70, 0x00);
}

}  // namespace

ReadingsDialog::ReadingsDialog(const QString& title, DecisionRule::Kind rule,
                               const std::vector<PointReading>& readings, bool editable,
                               QWidget* parent)
    : QDialog(parent),
      rule_(rule),
      editable_(editable),
      table_(new QTableWidget(0, Columns, this)),
      result_(new QLabel(this)),
      certificate_(new QLineEdit(this)),
      readings_(readings) {
    // showRow and typed look a point up by its row number, so points_ must be filled, in the order
    // of readings, before the first addRow below.
    for (const PointReading& r : readings) points_.push_back(r.point);
    setObjectName(N::ReadingsDialog);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* ruleShown =
        new QLabel(QStringLiteral("Decision rule: %1").arg(DecisionRule::caption(rule)), this);
    ruleShown->setObjectName(N::RuleShown);
    layout->addWidget(ruleShown);
    table_->setObjectName(N::ReadingsTable);
    table_->setHorizontalHeaderLabels({"Point", "Nominal", "Unit", "Tolerance", "U", "TUR",
                                       "As Found", "Error", "As Found Result", "As Left", "Error",
                                       "As Left Result", "Decision", "No Reading"});
    table_->verticalHeader()->setDefaultSectionSize(24);
    layout->addWidget(table_);
    result_->setObjectName(N::Result);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    layout->addWidget(result_);

    auto* buttons = new QHBoxLayout;
    auto* certificateLabel = new QLabel(QStringLiteral("&Certificate No.:"), this);
    certificateLabel->setBuddy(certificate_);
    certificate_->setObjectName(N::CertificateNumber);
    certificate_->setMaxLength(40);
    certificate_->setPlaceholderText(QStringLiteral("from the history row"));
    certificate_->setReadOnly(!editable);
    certificate_->setFixedWidth(200);
    auto* exportButton = new QPushButton(QStringLiteral("E&xport CSV..."), this);
    exportButton->setObjectName(N::ExportButton);
    // Close has the reject role, so in the shown-only form the box does not lead to accept and
    // readings() stays as it was given.
    auto* box = new QDialogButtonBox(
        editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Close, this);
    box->setObjectName(N::Buttons);
    buttons->addWidget(exportButton);
    buttons->addSpacing(20);
    buttons->addWidget(certificateLabel);
    buttons->addWidget(certificate_);
    buttons->addStretch();
    buttons->addWidget(box);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &ReadingsDialog::exportCsv);
    connect(box, &QDialogButtonBox::accepted, this, &ReadingsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ReadingsDialog::reject);
    // The order matters: showRow may clear the row's decision, and showResult must judge the table
    // after that.
    connect(table_, &QTableWidget::cellChanged, this, [this](int row, int) {
        showRow(row);
        showResult();
    });

    for (const PointReading& r : readings) addRow(r);
    // addRow works out its own row but not the overall result, which needs all the rows in place.
    showResult();
    // The fixed widths come after the fit to contents, which would otherwise overwrite them.
    table_->resizeColumnsToContents();
    for (int c : {AsFound, AsLeft, FoundError, LeftError}) table_->setColumnWidth(c, 85);
    for (int c : {FoundResult, LeftResult}) table_->setColumnWidth(c, 115);
    table_->setColumnWidth(Decision, 105);
    table_->setColumnWidth(Reason, 120);
    resize(1180, 420);
}

// Appends a complete row. Signals stay blocked until the row is finished, because a cellChanged
// from a half-built row would call showRow, which uses the error and result items without checking
// that they exist.
void ReadingsDialog::addRow(const PointReading& r) {
    const QSignalBlocker quiet(table_);
    const int row = table_->rowCount();
    table_->insertRow(row);
    const store::TestPoint& p = r.point;
    const std::optional<double> ratio = p.uncertaintyRatio();
    table_->setItem(row, Point, PointCells::shown(p.name));
    table_->setItem(row, Nominal, PointCells::shown(CalibrationNumber::shown(p.nominal)));
    table_->setItem(row, Unit, PointCells::shown(p.unit));
    table_->setItem(row, Tolerance, PointCells::shown(p.tolerance.shown(p.unit)));
    table_->setItem(row, U, PointCells::shown(CalibrationNumber::shown(p.uncertainty)));
    // One decimal is shown: a ratio of 3.96 reads 4.0 : 1 where the locale uses a decimal point. A
    // point without a ratio gets an empty cell.
    table_->setItem(
        row, Ratio,
        PointCells::shown(ratio ? QLocale().toString(*ratio, 'f', 1) + QStringLiteral(" : 1")
                                : QString()));
    const auto reading = [this](const std::optional<double>& v) {
        const QString text = CalibrationNumber::shown(v);
        return editable_ ? PointCells::editable(text) : PointCells::shown(text);
    };
    table_->setItem(row, AsFound, reading(r.asFound));
    table_->setItem(row, AsLeft, reading(r.asLeft));
    // Created empty because showRow only sets the text of existing items.
    for (int c : {FoundError, FoundResult, LeftError, LeftResult})
        table_->setItem(row, c, PointCells::shown(QString()));
    if (editable_) {
        auto* decision = new QComboBox;
        decision->setObjectName(N::Decision);
        decision->setAccessibleName(QStringLiteral("Decision on %1").arg(p.name));
        decision->addItems({QString(), DecisionRule::verdictName(DecisionRule::Verdict::In),
                            DecisionRule::verdictName(DecisionRule::Verdict::Out)});
        // The indexes follow the order of addItems: 1 is In, 2 is Out, 0 is no decision. The
        // choice is set before the signal is connected, so it does not run showResult while the
        // table is still being filled.
        if (r.decision)
            decision->setCurrentIndex(*r.decision == DecisionRule::Verdict::In    ? 1
                                      : *r.decision == DecisionRule::Verdict::Out ? 2
                                                                                  : 0);
        table_->setCellWidget(row, Decision, decision);
        // A combo box inside a cell does not raise the table's cellChanged, so this box and the
        // reason box call showResult themselves. The row's errors and verdicts do not depend on
        // either, so showRow is not needed.
        connect(decision, &QComboBox::currentIndexChanged, this, &ReadingsDialog::showResult);
        auto* reason = new QComboBox;
        reason->setObjectName(N::NoReadingReason);
        reason->addItems({QString(), PointReading::notApplicable(), PointReading::notTested()});
        // findText gives -1 for a text that is not in the list; max turns that into the blank
        // entry at 0.
        reason->setCurrentIndex(std::max(0, reason->findText(r.reason)));
        table_->setCellWidget(row, Reason, reason);
        connect(reason, &QComboBox::currentIndexChanged, this, &ReadingsDialog::showResult);
    } else {
        // decided is asked before the decision is dereferenced, so a point without one that counts
        // under the rule shows an empty cell.
        table_->setItem(
            row, Decision,
            PointCells::shown(r.decided(rule_) ? store::PointReading::decisionName(*r.decision)
                                               : QString()));
        table_->setItem(row, Reason, PointCells::shown(r.reason));
    }
    // Comes last because it needs the row's items and its decision box. It also clears a preset
    // decision if the readings are not indeterminate under the rule.
    showRow(row);
}

// The errors and verdicts of a row, from what it holds now.
void ReadingsDialog::showRow(int row) {
    // Without this, the setText calls below would raise cellChanged and enter showRow again from
    // inside itself.
    const QSignalBlocker quiet(table_);
    const store::TestPoint& p = points_[size_t(row)];
    // Fills the error and result cells for one reading. An empty cell gives neither a number nor a
    // problem, so both go blank; text that is no number gives a problem, shown as a question mark
    // beside a blank error. With a nominal of 10 and a reading of 10.2, the error is the
    // difference of 0.2.
    const auto show = [&](int readingColumn, int errorColumn, int resultColumn) {
        QString problem;
        const std::optional<double> v = PointCells::number(*table_, row, readingColumn, &problem);
        std::optional<DecisionRule::Verdict> verdict;
        if (v) verdict = DecisionRule::judge(rule_, p, *v);
        table_->item(row, errorColumn)
            ->setText(v ? CalibrationNumber::shownDifference(*v, p.nominal) : QString());
        QTableWidgetItem* result = table_->item(row, resultColumn);
        result->setText(problem.isEmpty() ? verdictText(verdict) : QStringLiteral("?"));
        result->setForeground(verdictColour(verdict));
    };
    show(AsFound, FoundError, FoundResult);
    show(AsLeft, LeftError, LeftResult);
    QString problem;
    const std::optional<double> found = PointCells::number(*table_, row, AsFound, &problem);
    const std::optional<double> left = PointCells::number(*table_, row, AsLeft, &problem);
    // The as-left reading takes precedence: with 10.4 found and 10.1 left, 10.1 alone settles
    // whether the user is asked to decide. Without an as-left reading, the as-found one does.
    const std::optional<double> final = left ? left : found;
    // A row with no reading, or with a problem standing, counts as not indeterminate, so its
    // decision box is cleared and disabled.
    showDecision(row,
                 problem.isEmpty() && final &&
                     DecisionRule::judge(rule_, p, *final) == DecisionRule::Verdict::Indeterminate);
}

// A decision is asked for only where the rule leaves the point indeterminate; elsewhere it is
// cleared, so that a reading typed again is judged by the rule.
void ReadingsDialog::showDecision(int row, bool indeterminate) {
    // In the shown-only form this cell holds a plain item and no widget, so the cast gives null
    // and the decision's text is left alone.
    auto* decision = qobject_cast<QComboBox*>(table_->cellWidget(row, Decision));
    if (!decision) return;
    // Clearing the box must not run showResult in the middle of a row's update; the code that
    // leads here runs it once afterwards.
    const QSignalBlocker quiet(decision);
    if (!indeterminate) decision->setCurrentIndex(0);
    decision->setEnabled(indeterminate);
}

// Reads every row back, going on after a problem, so the list has one entry per table row and
// showResult can use it while something is half typed. *problem keeps the first message: if rows 2
// and 4 both hold bad text, it is about row 2. The pointer must not be null.
std::vector<PointReading> ReadingsDialog::typed(QString* problem) const {
    std::vector<PointReading> rows;
    problem->clear();
    for (int row = 0; row < table_->rowCount(); ++row) {
        PointReading r;
        r.point = points_[size_t(row)];
        QString why;
        r.asFound = PointCells::number(*table_, row, AsFound, &why);
        // The as-left cell is not read once the as-found cell has failed, so the row's first
        // message stands.
        if (why.isEmpty()) r.asLeft = PointCells::number(*table_, row, AsLeft, &why);
        if (!why.isEmpty() && problem->isEmpty()) *problem = why;
        r.reason = PointCells::text(*table_, row, Reason);
        // Chosen ("pass", "fail") on Do Action, shown as stored ("decided pass") after.
        const QString decision = PointCells::text(*table_, row, Decision);
        r.decision = PointReading::decisionNamed(decision);
        for (DecisionRule::Verdict v : {DecisionRule::Verdict::In, DecisionRule::Verdict::Out})
            if (decision == DecisionRule::verdictName(v)) r.decision = v;
        // Asked only when r has its readings and its decision. A decision that does not count
        // under the rule is dropped here, before the rows are judged or taken by OK.
        if (!r.decided(rule_)) r.decision.reset();
        rows.push_back(r);
    }
    // The check over all rows waits until the cells could be read: an unreadable reading is simply
    // absent from rows, and its own message is the more useful one.
    if (problem->isEmpty()) *problem = store::CalibrationReadings::problem(rows);
    return rows;
}

// The message from typed is not shown here; unfinished typing becomes an error only on OK.
void ReadingsDialog::showResult() {
    QString problem;
    const std::vector<PointReading> rows = typed(&problem);
    // The text needs both values, the result with the user's decisions and the one by the rule
    // alone; if either is missing, it says there are no readings.
    const std::optional<CalibrationResult::Kind> result = CalibrationResult::of(rule_, rows);
    const std::optional<CalibrationResult::Kind> byRule = CalibrationResult::byRule(rule_, rows);
    result_->setText(QStringLiteral("Result: %1")
                         .arg(result && byRule ? CalibrationResult::words(*byRule, *result)
                                               : QStringLiteral("no readings")));
    QPalette palette = result_->palette();
    // A missing result compares unequal to Indeterminate and so gets black, like a pass.
    palette.setColor(QPalette::WindowText,
                     result && (*result == CalibrationResult::Kind::Fail) ? Qt::red
                     : result == CalibrationResult::Kind::Indeterminate   ? QColor(0xb0, 0x60, 0)
                                                                          : QColor(0, 0, 0));
    result_->setPalette(palette);
}

// On a problem the dialog stays open with the typed cells untouched, and readings_ keeps its
// earlier value. It is replaced only when typed reports nothing.
void ReadingsDialog::accept() {
    QString problem;
    std::vector<PointReading> rows = typed(&problem);
    if (!problem.isEmpty()) {
        widgets::Dialogs::inform(problem);
        return;
    }
    readings_ = store::CalibrationReadings::recorded(rows) ? rows : std::vector<PointReading>{};
    QDialog::accept();
}

// Trimmed on reading, so a number made only of spaces counts as empty.
QString ReadingsDialog::certificateNumber() const {
    return certificate_->text().trimmed();
}

void ReadingsDialog::setCertificateNumber(const QString& number) {
    certificate_->setText(number);
}

// Writes the table as it stands, without the checks OK makes, so half-finished readings can be
// exported too. An empty path ends it without a message.
void ReadingsDialog::exportCsv() {
    const QString path = widgets::FileDialogs::saveFileName(QStringLiteral("Export Readings"),
                                                            QStringLiteral("readings.csv"),
                                                            QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty()) return;
    QString problem;
    if (!PointCells::saveCsv(*table_, path, &problem)) widgets::Dialogs::inform(problem);
}

}  // namespace ostrel::calibration
