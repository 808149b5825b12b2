/*
 * Builds a window with two independent halves: open impact reviews above, and a search for the
 * calibrations made with a chosen standard below. load() fills the review list and the standards
 * box; the buttons then act on the current row or the current standard, whose database ids are
 * kept as item data. Queries made here share one connection that db() opens at first use, and
 * printing queries again instead of reading the lists on screen. Exceptions from the queries in
 * load() and the button handlers end as a message to the user.
 */
#include "traceability/TraceabilityForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/traceability/ImpactQuery.h"
#include "store/traceability/ImpactReview.h"
#include "store/traceability/StandardKind.h"
#include "store/traceability/Standards.h"
#include "traceability/ImpactReviewDialog.h"
#include "traceability/NamedControls.h"
#include "traceability/TraceabilityObjectNames.h"
#include "traceability/TraceabilityReport.h"
#include "traceability/TraceabilityText.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::traceability {

namespace {
using Names = TraceabilityFormNames;
using widgets::Dialogs;

using Make = NamedControls;
}  // namespace

TraceabilityForm::TraceabilityForm(QWidget* parent) : Form(formName(), parent) {
    setWindowTitle(QStringLiteral("Traceability"));
    auto* layout = new QVBoxLayout(this);

    auto* reviewsBox = new QGroupBox(QStringLiteral("Open impact reviews"), this);
    reviewsBox->setObjectName(Names::OpenReviewsCaption);
    auto* reviewsLayout = new QVBoxLayout(reviewsBox);
    // The column order here has to match the texts refillReviews() puts in each row.
    reviews_ = Make::list(reviewsBox, Names::OpenReviews,
                          {"Failed item", "Failed on", "Since", "Opened", "Listed", "Evaluated"},
                          QStringLiteral("Open impact reviews"));
    reviewsLayout->addWidget(reviews_);
    auto* reviewButtons = new QHBoxLayout;
    auto* show = Make::button(reviewsBox, Names::ShowReview, QStringLiteral("&Show Review..."));
    auto* printReviews =
        Make::button(reviewsBox, Names::PrintReviews, QStringLiteral("&Print Open Reviews..."));
    reviewButtons->addWidget(show);
    reviewButtons->addWidget(printReviews);
    reviewButtons->addStretch(1);
    reviewsLayout->addLayout(reviewButtons);
    layout->addWidget(reviewsBox, 1);

    auto* usedBox = new QGroupBox(QStringLiteral("Where was this standard used?"), this);
    usedBox->setObjectName(Names::WhereUsedCaption);
    auto* usedLayout = new QVBoxLayout(usedBox);
    auto* ask = new QHBoxLayout;
    standard_ = new QComboBox(usedBox);
    standard_->setObjectName(Names::Standard);
    standard_->setMinimumWidth(220);
    // Both dates are free text, checked only when a search or print reads them in readWindow(); an
    // empty box means no limit on that side.
    from_ = new QLineEdit(usedBox);
    from_->setObjectName(Names::From);
    from_->setPlaceholderText(store::ShortDate::pattern());
    to_ = new QLineEdit(usedBox);
    to_->setObjectName(Names::To);
    to_->setPlaceholderText(store::ShortDate::pattern());
    for (QLineEdit* e : {from_, to_}) e->setFixedWidth(120);
    auto* find = Make::button(usedBox, Names::Find, QStringLiteral("&Find"));
    ask->addWidget(
        Make::label(usedBox, Names::StandardLabel, QStringLiteral("S&tandard:"), standard_));
    ask->addWidget(standard_);
    ask->addWidget(Make::label(usedBox, Names::FromLabel, QStringLiteral("F&rom:"), from_));
    ask->addWidget(from_);
    ask->addWidget(Make::label(usedBox, Names::ToLabel, QStringLiteral("T&o:"), to_));
    ask->addWidget(to_);
    ask->addWidget(find);
    ask->addStretch(1);
    usedLayout->addLayout(ask);
    whereUsed_ = Make::list(usedBox, Names::WhereUsed,
                            {"Item", "Date", "Action", "Result", "Found as", "Through"},
                            QStringLiteral("Calibrations made with the standard"));
    usedLayout->addWidget(whereUsed_);
    auto* printUsed = Make::button(usedBox, Names::PrintWhereUsed, QStringLiteral("Pr&int..."));
    auto* usedButtons = new QHBoxLayout;
    usedButtons->addWidget(printUsed);
    usedButtons->addStretch(1);
    usedLayout->addLayout(usedButtons);
    layout->addWidget(usedBox, 1);

    auto* close = Make::button(this, Names::Close, QStringLiteral("&Close"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    widgets::Handlers::onClick(show, this, [this] { showReviewClicked(); });
    widgets::Handlers::onClick(printReviews, this, [this] { printReviewsClicked(); });
    widgets::Handlers::onClick(find, this, [this] { findClicked(); });
    widgets::Handlers::onClick(printUsed, this, [this] { printWhereUsedClicked(); });
    widgets::Handlers::onClick(close, this,
                               [] { widgets::FormRegistry::instance().close(formName()); });
    // A double click takes the same path as the button. The lambda drops the signal's item and
    // column, since showReviewClicked() works from the current row.
    connect(reviews_, &QTreeWidget::itemDoubleClicked, this,
            [this] { widgets::Handlers::run([this] { showReviewClicked(); }); });
    resize(1000, 700);
}

TraceabilityForm::~TraceabilityForm() = default;

// Opens the register at the first call and keeps the connection for the life of the form. If
// opening throws, db_ stays empty, so the next call tries again; callers have to expect the
// exception.
store::Connection& TraceabilityForm::db() {
    if (!db_)
        db_ = std::make_unique<store::Connection>(
            store::RegisterOpener::open(store::ProgramFolder::databasePath()));
    return *db_;
}

void TraceabilityForm::load() {
    try {
        refillReviews();
        // Cleared so that a second load() does not list the standards twice.
        standard_->clear();
        // The id goes along as item data, because the text shown adds the kind in brackets and
        // cannot serve as a key.
        for (const auto& s : store::Standards::all(db()))
            standard_->addItem(QString("%1 (%2)").arg(s.item, store::StandardKind::shown(s.kind)),
                               s.itemId);
    } catch (const std::exception& e) {
        Dialogs::inform(TraceabilityText::failure(e));
    }
}

// Rebuilds the list from the database, both on load() and whenever a review dialog reports a
// change. The selection then returns to the first row, whichever was current before.
void TraceabilityForm::refillReviews() {
    reviews_->clear();
    for (const auto& r : store::ImpactReview::openReviews(db())) {
        auto* row = new QTreeWidgetItem(
            reviews_, {r.item, TraceabilityText::date(r.failedOn), TraceabilityText::date(r.since),
                       TraceabilityText::date(r.opened), QString::number(r.affected),
                       QString::number(r.evaluated)});
        row->setData(0, Qt::UserRole, r.id);
    }
    for (int c = 0; c < reviews_->columnCount(); ++c) reviews_->resizeColumnToContents(c);
    if (reviews_->topLevelItemCount() > 0) reviews_->setCurrentItem(reviews_->topLevelItem(0));
}

void TraceabilityForm::showReviewClicked() {
    const QTreeWidgetItem* row = reviews_->currentItem();
    // refillReviews() makes the first row current, so a missing row normally means an empty list.
    if (!row) {
        Dialogs::inform(QStringLiteral("No impact review is open."));
        return;
    }
    try {
        // The dialog is given the database path rather than this form's connection. show() returns
        // at once, so changes made in the dialog come back through the reviewChanged signal and
        // not as a result.
        auto* dialog = new ImpactReviewDialog(store::ProgramFolder::databasePath(),
                                              row->data(0, Qt::UserRole).toLongLong(), this);
        connect(dialog, &ImpactReviewDialog::reviewChanged, this, [this] { refillReviews(); });
        dialog->show();
    } catch (const std::exception& e) {
        Dialogs::inform(TraceabilityText::failure(e));
    }
}

void TraceabilityForm::printReviewsClicked() {
    const QString file = widgets::FileDialogs::saveFileName(QStringLiteral("Print Open Reviews"),
                                                            QStringLiteral("open-reviews.pdf"),
                                                            QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return;
    try {
        const auto reviews = store::ImpactReview::openReviews(db());
        std::vector<std::vector<store::ImpactReview::Listed>> listed;
        // One entry is added per review, in the same order, because openReviewsHtml() pairs
        // listed[i] with reviews[i].
        for (const auto& r : reviews) listed.push_back(store::ImpactReview::listed(db(), r.id));
        if (!TraceabilityReport::writePdf(TraceabilityReport::openReviewsHtml(reviews, listed),
                                          file))
            Dialogs::inform(QString("The file %1 could not be written.").arg(file));
    } catch (const std::exception& e) {
        Dialogs::inform(TraceabilityText::failure(e));
    }
}

// Turns the two boxes into ISO dates for the query. With From empty and To valid, from comes back
// empty and to holds the date, which leaves the start open. It stops at the first bad date, so the
// caller must not use either value after false.
bool TraceabilityForm::readWindow(QString& from, QString& to) {
    // Each pair ties a box to the caller's string by pointer, so one loop body serves both and
    // writes straight into from and to.
    for (auto [box, iso] : {std::pair<QLineEdit*, QString*>{from_, &from}, {to_, &to}}) {
        const QString text = box->text().trimmed();
        if (text.isEmpty()) {
            iso->clear();
            continue;
        }
        const QDate day = store::ShortDate::parse(text);
        if (!day.isValid()) {
            Dialogs::inform(QString("\"%1\" is no date.").arg(text));
            box->setFocus();
            return false;
        }
        *iso = store::ShortDate::toIso(day);
    }
    return true;
}

void TraceabilityForm::findClicked() {
    // Cleared before the checks, so that the results of an earlier search do not stand beside
    // inputs that were refused or a query that failed.
    whereUsed_->clear();
    // The index is -1 while the standards box is empty.
    if (standard_->currentIndex() < 0) {
        Dialogs::inform(QStringLiteral("No item is marked as a standard."));
        return;
    }
    QString from, to;
    if (!readWindow(from, to)) return;
    try {
        for (const auto& r :
             store::ImpactQuery::whereUsed(db(), standard_->currentData().toLongLong(), from, to))
            new QTreeWidgetItem(whereUsed_, {r.item, TraceabilityText::date(r.date), r.action,
                                             r.result, TraceabilityText::depth(r.depth), r.chain});
    } catch (const std::exception& e) {
        Dialogs::inform(TraceabilityText::failure(e));
    }
    for (int c = 0; c < whereUsed_->columnCount(); ++c) whereUsed_->resizeColumnToContents(c);
}

void TraceabilityForm::printWhereUsedClicked() {
    if (standard_->currentIndex() < 0) return;
    QString from, to;
    // The dates are checked before a file name is asked for, so a typing error costs no trip
    // through the file dialog.
    if (!readWindow(from, to)) return;
    const QString file = widgets::FileDialogs::saveFileName(QStringLiteral("Print Where Used"),
                                                            QStringLiteral("where-used.pdf"),
                                                            QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return;
    try {
        // Queries with the inputs as they stand now, so the print needs no Find first and can
        // differ from the list if the inputs were changed since.
        const auto rows =
            store::ImpactQuery::whereUsed(db(), standard_->currentData().toLongLong(), from, to);
        // writePdf() reports a file it cannot write by returning false, not by throwing, hence a
        // message apart from the catch below.
        if (!TraceabilityReport::writePdf(
                TraceabilityReport::whereUsedHtml(standard_->currentText(), from, to, rows), file))
            Dialogs::inform(QString("The file %1 could not be written.").arg(file));
    } catch (const std::exception& e) {
        Dialogs::inform(TraceabilityText::failure(e));
    }
}

}  // namespace ostrel::traceability
