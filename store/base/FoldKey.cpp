#include "store/base/FoldKey.h"

#include <QHash>
#include <algorithm>

namespace ostrel::store {

namespace {

// Upper-case letters of Latin-1, Latin Extended-A, Greek and Cyrillic with their lower-case
// letters, one for one (lower() itself folds A to Z only). Choices: dotted capital I (U+0130)
// folds to i; capital sharp s (U+1E9E) folds to sharp s, which stays apart from "ss" for
// equality (STRASSE and Straße are two items) but sorts as "ss"; final sigma folds to sigma;
// dotless i stays a letter of its own for equality and sorts as i. Letters of other scripts are
// compared as they are written.
const char16_t* const Upper =
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽΆ"
    u"ΈΉΊΌΎΏΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐẞİς";
const char16_t* const Lower =
    u"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷÿźżžά"
    u"έήίόύώαβγδεζηθικλμνξοπρστυφχψωϊϋѐёђѓєѕіїјљњћќѝўџабвгдежзийклмнопрстуфхцчшщъыьэюяґßiσ";

// Lower-case letters written with a mark, or as a ligature, and the letters they sort with, so
// that an order places them next to their base letters (sharp s as "ss", dotless i as i).
// Cyrillic й keeps its place as a letter of its own.
const char16_t* const Marked[] = {
    u"ßss", u"àa", u"áa", u"âa", u"ãa", u"äa", u"åa", u"æae", u"çc", u"èe",  u"ée", u"êe",
    u"ëe",  u"ìi", u"íi", u"îi", u"ïi", u"ñn", u"òo", u"óo",  u"ôo", u"õo",  u"öo", u"øo",
    u"ùu",  u"úu", u"ûu", u"üu", u"ýy", u"ÿy", u"āa", u"ăa",  u"ąa", u"ćc",  u"ĉc", u"ċc",
    u"čc",  u"ďd", u"đd", u"ēe", u"ĕe", u"ėe", u"ęe", u"ěe",  u"ĝg", u"ğg",  u"ġg", u"ģg",
    u"ĥh",  u"ħh", u"ĩi", u"īi", u"ĭi", u"įi", u"ıi", u"ĳij", u"ĵj", u"ķk",  u"ĺl", u"ļl",
    u"ľl",  u"ŀl", u"łl", u"ńn", u"ņn", u"ňn", u"ōo", u"ŏo",  u"őo", u"œoe", u"ŕr", u"ŗr",
    u"řr",  u"śs", u"ŝs", u"şs", u"šs", u"ţt", u"ťt", u"ŧt",  u"ũu", u"ūu",  u"ŭu", u"ůu",
    u"űu",  u"ųu", u"ŵw", u"ŷy", u"źz", u"żz", u"žz", u"άα",  u"έε", u"ήη",  u"ίι", u"ΐι",
    u"ΰυ",  u"ϊι", u"ϋυ", u"όο", u"ύυ", u"ώω", u"ѐе", u"ёе",  u"ѓг", u"ќк",  u"ѝи", u"ўу"};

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

const Pairs& markPairs() {
    static const Pairs pairs = [] {
        Pairs p;
        for (const char16_t* pair : Marked) {
            const QString text = QString::fromUtf16(pair);
            p.from << text.left(1);
            p.to << text.mid(1);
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

// The order key: the folded text with its marks taken off, char(1), the folded text. No text
// holds a control character, so keys sort by base letters first, and two keys are equal exactly
// when the folded texts are.
QString joined(const QString& marksOff, const QString& folded) {
    return marksOff + QStringLiteral(" || char(1) || ") + folded;
}

}  // namespace

std::vector<FoldKey::Column> FoldKey::columns(const QString& field, const QString& keyName) {
    std::vector<Column> steps;
    QString previous = QStringLiteral("lower(%1)").arg(quoted(field));
    const auto add = [&](const Pairs& pairs, const char* tag) {
        for (int n = 0; n < stepCount(pairs); ++n) {
            const QString name = QStringLiteral("%1_%2%3").arg(field, tag).arg(n + 1);
            steps.push_back({name, step(pairs, n, previous), false});
            previous = quoted(name);
        }
    };
    add(casePairs(), "case");
    const QString folded = previous;
    add(markPairs(), "base");
    steps.push_back({keyName, joined(previous, folded), true});
    return steps;
}

namespace {

// The same fold as the SQL steps above, letter by letter: every step replaces single letters
// that no earlier step yields, so one look-up per letter gives what the chain of replace() gives.
struct LetterMaps {
    QHash<QChar, QChar> lower;
    QHash<QChar, QString> base;
};

const LetterMaps& letterMaps() {
    static const LetterMaps maps = [] {
        LetterMaps m;
        const Pairs& cases = casePairs();
        for (int i = 0; i < cases.from.size(); ++i)
            m.lower.insert(cases.from[i][0], cases.to[i][0]);
        const Pairs& marks = markPairs();
        for (int i = 0; i < marks.from.size(); ++i) m.base.insert(marks.from[i][0], marks.to[i]);
        return m;
    }();
    return maps;
}

}  // namespace

QString FoldKey::of(const QString& text) {
    const LetterMaps& maps = letterMaps();
    QString folded(text.size(), Qt::Uninitialized);
    QString marksOff;
    marksOff.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
        else if (c.unicode() >= 0x80)
            c = maps.lower.value(c, c);
        folded[i] = c;
        if (c.unicode() < 0x80) {
            marksOff += c;
        } else if (const auto found = maps.base.constFind(c); found != maps.base.constEnd()) {
            marksOff += *found;
        } else {
            marksOff += c;
        }
    }
    return marksOff + QChar(1) + folded;
}

}  // namespace ostrel::store

namespace ostrel::store {

QString FoldKey::serverExpression(const QString& operand) {
    // One expression: the server has translate(), which maps letter for letter at once, and
    // nests calls without limit. The same folds as above, in the same order.
    QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    for (int i = 0; i < casePairs().from.size(); ++i) {
        upper += casePairs().from[i];
        lower += casePairs().to[i];
    }
    const QString folded =
        QStringLiteral("translate(%1 COLLATE \"C\", '%2', '%3')").arg(operand, upper, lower);
    QString marked, bases;
    QStringList longer;
    for (int i = 0; i < markPairs().from.size(); ++i) {
        if (markPairs().to[i].size() == 1) {
            marked += markPairs().from[i];
            bases += markPairs().to[i];
        } else {
            longer << markPairs().from[i] << markPairs().to[i];
        }
    }
    QString marksOff = folded;
    for (int i = 0; i < longer.size(); i += 2)
        marksOff =
            QStringLiteral("replace(%1, '%2', '%3')").arg(marksOff, longer[i], longer[i + 1]);
    marksOff = QStringLiteral("translate(%1, '%2', '%3')").arg(marksOff, marked, bases);
    return QStringLiteral("%1 || chr(1) || %2").arg(marksOff, folded);
}

}  // namespace ostrel::store
