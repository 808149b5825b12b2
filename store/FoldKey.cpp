#include "store/FoldKey.h"

#include <algorithm>

namespace ostrel::store {

namespace {

// Upper-case letters of Latin-1, Latin Extended-A, Greek and Cyrillic with their lower-case
// letters, one for one (lower() itself folds A to Z only). Choices: dotted capital I (U+0130)
// folds to i; capital sharp s (U+1E9E) folds to sharp s, which stays apart from "ss"; final sigma
// folds to sigma; dotless i stays a letter of its own.
const char16_t* const Upper =
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽΆ"
    u"ΈΉΊΌΎΏΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐẞİς";
const char16_t* const Lower =
    u"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷÿźżžά"
    u"έήίόύώαβγδεζηθικλμνξοπρστυφχψωϊϋѐёђѓєѕіїјљњћќѝўџабвгдежзийклмнопрстуфхцчшщъыьэюяґßiσ";

// SQLite's parser takes about thirty nested calls: a fold is done in steps of this many.
constexpr int StepSize = 16;

struct Pairs {
    QStringList from, to;
};

const Pairs& casePairs() {
    static const Pairs pairs = [] {
        Pairs p;
        const QString upper = QString::fromUtf16(Upper), lower = QString::fromUtf16(Lower);
        for (int i = 0; i < upper.size(); ++i) {
            p.from << upper.mid(i, 1);
            p.to << lower.mid(i, 1);
        }
        return p;
    }();
    return pairs;
}

int stepCount(const Pairs& pairs) {
    return int((pairs.from.size() + StepSize - 1) / StepSize);
}

// Step n of a fold, applied to an operand.
QString step(const Pairs& pairs, int n, QString operand) {
    const int end = std::min(int(pairs.from.size()), (n + 1) * StepSize);
    for (int i = n * StepSize; i < end; ++i)
        operand =
            QStringLiteral("replace(%1, '%2', '%3')").arg(operand, pairs.from[i], pairs.to[i]);
    return operand;
}

QString quoted(const QString& name) {
    return '"' + name + '"';
}

}  // namespace

std::vector<FoldKey::Column> FoldKey::columns(const QString& field, const QString& keyName) {
    std::vector<Column> steps;
    QString previous = QStringLiteral("lower(%1)").arg(quoted(field));
    const int count = stepCount(casePairs());
    for (int n = 0; n < count; ++n) {
        const bool last = n == count - 1;
        const QString name = last ? keyName : QStringLiteral("%1_case%2").arg(field).arg(n + 1);
        steps.push_back({name, step(casePairs(), n, previous), last});
        previous = quoted(name);
    }
    return steps;
}

QString FoldKey::of(const QString& operand) {
    QStringList ctes{QStringLiteral("s0(v) AS (SELECT lower(%1))").arg(operand)};
    const int count = stepCount(casePairs());
    for (int n = 0; n < count; ++n)
        ctes << QStringLiteral("s%1(v) AS (SELECT %2 FROM s%3)")
                    .arg(n + 1)
                    .arg(step(casePairs(), n, QStringLiteral("v")))
                    .arg(n);
    return QStringLiteral("(WITH %1 SELECT v FROM s%2)").arg(ctes.join(", ")).arg(count);
}

}  // namespace ostrel::store
