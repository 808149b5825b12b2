/*
 * Joins two register tables in memory. One pass over the actions keeps a single calibration for
 * each item under its folded reference; a second query then lists the chosen items in order, and
 * each looks up its entry. An item without a calibration still gets a label. Nothing is kept
 * between calls.
 */
#include "reports/labels/ItemLabels.h"

#include <QHash>
#include <memory>

#include "store/base/FoldKey.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/schema/Schema.h"

namespace ostrel::reports {

namespace {

const QString Items = QStringLiteral("itemtable");

// A name such as group is an SQL keyword and would not parse as a column without the quotes.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The calibration of each item (by its folded reference) that falls due first.
QHash<QString, ItemLabel> calibrations(store::Connection& db) {
    std::unique_ptr<store::Statement> s = db.prepare(
        QStringLiteral("select \"item\", \"actionreqd\", \"nextdate\", \"lastdate\", \"opertemp\" "
                       "from \"ostreltable\""));
    QHash<QString, ItemLabel> found;
    while (s->step()) {
        if (!ItemLabels::isCalibration(s->value(1).toString())) continue;
        ItemLabel l;
        l.nextDue = store::ShortDate::fromIso(s->value(2).toString());
        l.lastDone = store::ShortDate::fromIso(s->value(3).toString());
        l.doneBy = s->value(4).toString();
        const QString key = store::FoldKey::of(s->value(0).toString());
        // Equal dates keep the row read first. With actions due none, 1 May and 1 March, the first
        // goes in, 1 May replaces it, then 1 March replaces that; a later one without a date
        // changes nothing.
        auto it = found.find(key);
        // An action with a due date goes before one without; the earlier date first.
        if (it == found.end() ||
            (l.nextDue.isValid() && (!it->nextDue.isValid() || l.nextDue < it->nextDue)))
            found.insert(key, l);
    }
    return found;
}

}  // namespace

// Stems are matched anywhere in the name, so "Recalibration" counts, and "Kalibrierung" is found
// by the second stem.
bool ItemLabels::isCalibration(const QString& action) {
    return action.contains(QStringLiteral("calibrat"), Qt::CaseInsensitive) ||
           action.contains(QStringLiteral("kalibr"), Qt::CaseInsensitive) ||
           action.contains(QStringLiteral("étalonn"), Qt::CaseInsensitive);
}

// Guards the names that read puts into its SQL text; the match is exact, case included.
bool ItemLabels::isChoiceField(const QString& field) {
    static const QStringList fields{"item",       "location", "group",
                                    "department", "status",   "serialno"};
    return fields.contains(field);
}

std::vector<ItemLabel> ItemLabels::read(store::Connection& db, const Choice& choice) {
    const QString order = isChoiceField(choice.order) ? choice.order : QStringLiteral("item");
    QString sql = QStringLiteral("select \"item\", \"description\" from %1").arg(quoted(Items));
    QVariantList values;
    // An empty or unknown field adds no condition, so every item is listed and the value is
    // ignored.
    if (isChoiceField(choice.field)) {
        sql += QStringLiteral(" where %1 = ?")
                   .arg(quoted(store::Schema::orderColumn(Items, choice.field)));
        values << store::Schema::orderValue(Items, choice.field, choice.value);
    }
    // The item as second key gives a steady order among items that share, say, a location.
    sql += QStringLiteral(" order by %1, %2")
               .arg(quoted(store::Schema::orderColumn(Items, order)),
                    quoted(store::Schema::orderColumn(Items, QStringLiteral("item"))));
    const QHash<QString, ItemLabel> due = calibrations(db);
    std::unique_ptr<store::Statement> s = db.prepare(sql);
    s->bindAll(values);
    std::vector<ItemLabel> out;
    while (s->step()) {
        const QString item = s->value(0).toString();
        // A missing key gives a default label, with invalid dates and an empty doneBy.
        ItemLabel l = due.value(store::FoldKey::of(item));
        l.item = item;
        l.description = s->value(1).toString();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace ostrel::reports
