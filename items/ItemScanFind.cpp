/*
 * Looks up a typed or scanned reference on a connection of its own and moves the item records to
 * the row found by bookmark. The index the form walks by is neither used nor changed.
 */
#include "items/ItemScanFind.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "items/EnabledWith.h"
#include "items/ItemObjectNames.h"
#include "store/base/EngineError.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/schema/Schema.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::items {

namespace {
const QString Items = QStringLiteral("itemtable");
const QString Item = QStringLiteral("item");
}  // namespace

QLineEdit* ItemScanFind::add(QWidget* form, QBoxLayout* row, store::DataControl* items,
                             QPushButton* findButton) {
    auto* label = new QLabel(QStringLiteral("Reference:"), form);
    label->setObjectName(QLatin1String(ItemObjectNames::ScanFindLabel));
    auto* box = new QLineEdit(form);
    box->setObjectName(QLatin1String(ItemObjectNames::ScanFindBox));
    box->setPlaceholderText(QStringLiteral("type or scan, then Enter"));
    box->setMinimumWidth(200);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    // The pointer isn't kept: the constructor makes the box the parent, so the finder is deleted
    // with it.
    new ItemScanFind(box, items, findButton);
    return box;
}

ItemScanFind::ItemScanFind(QLineEdit* box, store::DataControl* items, QPushButton* findButton)
    : QObject(box), box_(box), items_(items), findButton_(findButton) {
    new EnabledWith(box_, findButton_);
    connect(box_, &QLineEdit::returnPressed, this,
            [this] { widgets::Handlers::run([this] { find(); }); });
}

void ItemScanFind::find() {
    const QString reference = box_->text().trimmed();
    // Done before the checks, so a rejected text is replaced by the next scan as well.
    box_->selectAll();  // the next scan replaces it
    if (reference.isEmpty() || !findButton_->isEnabled()) return;
    qint64 row = 0;
    try {
        store::Connection db = store::RegisterOpener::open(items_->databaseName(),
                                                           store::Connection::Access::ReadOnly);
        std::unique_ptr<store::Statement> s = db.prepare(
            QStringLiteral("select \"%1\" from \"%2\" where \"%3\" = ?")
                .arg(store::Schema::rowKey(), Items, store::Schema::orderColumn(Items, Item)));
        // Column and value both come from Schema's ordering rules, so they compare in the same
        // form. The reference is bound, not put into the SQL text, so a quote in it does no harm
        // to the statement.
        s->bind(1, store::Schema::orderValue(Items, Item, reference));
        if (s->step()) row = s->int64(0);
    } catch (const store::EngineError& error) {
        widgets::Dialogs::inform(error.text());
        return;
    }
    // 0 is the starting value and means that no row matched.
    if (row == 0) {
        widgets::Dialogs::inform(QStringLiteral("No item has the reference %1.").arg(reference));
        return;
    }
    try {
        items_->setBookmark(row);
    } catch (const store::EngineError& error) {
        // Failures of the move go through the data control, which raises the form's own error
        // event; those of the lookup are shown directly.
        items_->reportError(error);
    }
}

}  // namespace ostrel::items
