/*
 * Turns a form's SQL text into a SqlQuery, and a SqlQuery back into a statement with a bound
 * value. tokenize() splits the whole text first; Parser then reads the tokens from left to right,
 * looking one ahead, and looks table and field names up in the schema, so that the query holds
 * their schema spelling. statementText() and boundValues() belong together: the first writes the
 * condition over ?1, the second gives the value for it. SqlText::parse() keeps parsed queries in
 * one map for all its calls.
 */
#include "store/reading/SqlText.h"

#include <QHash>
#include <QLocale>
#include <vector>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// A bracketed name is a Name and not a Word, so it is never taken for a keyword: [order] can be a
// field where order cannot.
enum class Kind {
    Word,
    Name,
    Star,
    Comma,
    Open,
    Close,
    Semicolon,
    Question,
    Equal,
    OnOrBefore,
    Text,
    End
};

struct Token {
    Kind kind;
    QString text;  // a word or name as written, a quoted text without its quotes
    int at;        // character of the SQL text, from 1
};

[[noreturn]] void syntaxError(const QString& what) {
    throw EngineError(errors::SyntaxError, what);
}

QString where(int at) {
    return QStringLiteral("at character %1 of the SQL text").arg(at);
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Splits the whole text before the grammar is looked at, so an unclosed bracket near the end is
// reported ahead of a misplaced word near the start. The result ends with an End token, on which
// the parser relies to stop.
std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        const int at = i + 1;
        if (c.isSpace()) {
            ++i;
        } else if (isWordChar(c)) {
            // Digits are word characters too, so 2nd becomes one Word; name() refuses it for its
            // first character unless it stands in brackets.
            int j = i;
            while (j < n && isWordChar(sql[j])) ++j;
            tokens.push_back({Kind::Word, sql.mid(i, j - i), at});
            i = j;
        } else if (c == u'[') {
            const int close = int(sql.indexOf(u']', i + 1));
            if (close < 0)
                syntaxError(QStringLiteral("The name in square brackets %1 has no closing bracket.")
                                .arg(where(at)));
            const QString name = sql.mid(i + 1, close - i - 1);
            bool valid = !name.isEmpty();
            for (QChar ch : name) valid = valid && isWordChar(ch);
            if (!valid)
                syntaxError(QStringLiteral("The name in square brackets %1 is not a valid name.")
                                .arg(where(at)));
            tokens.push_back({Kind::Name, name, at});
            i = close + 1;
        } else if (c == u'"') {
            const int close = int(sql.indexOf(u'"', i + 1));
            if (close < 0)
                syntaxError(
                    QStringLiteral("The quoted text %1 has no closing quote.").arg(where(at)));
            tokens.push_back({Kind::Text, sql.mid(i + 1, close - i - 1), at});
            i = close + 1;
        } else if (c == u'<' && i + 1 < n && sql[i + 1] == u'=') {
            // Tested before the single characters: a < without = after it is no token and ends in
            // the error for characters not understood.
            tokens.push_back({Kind::OnOrBefore, QStringLiteral("<="), at});
            i += 2;
        } else {
            // The two lists run in parallel: the index of the character in singles picks its kind,
            // as ( at index 2 gives Open. A new character must go to the same place in both.
            static const QString singles = QStringLiteral("*,();?=");
            static const Kind kinds[] = {Kind::Star,      Kind::Comma,    Kind::Open, Kind::Close,
                                         Kind::Semicolon, Kind::Question, Kind::Equal};
            const int k = int(singles.indexOf(c));
            if (k < 0) {
                if (c == u'\'')
                    syntaxError(QStringLiteral("A literal value stands %1: write ? for a value, or "
                                               "datevalue(\"date\") for a date.")
                                    .arg(where(at)));
                syntaxError(QStringLiteral("The character '%1' %2 is not understood.")
                                .arg(c)
                                .arg(where(at)));
            }
            tokens.push_back({kinds[k], QString(c), at});
            ++i;
        }
    }
    // End stands one past the last character: in a text of 8 characters an error there is reported
    // at character 9.
    tokens.push_back({Kind::End, QString(), n + 1});
    return tokens;
}

// Words that can't be a name without brackets, some of them with no part in the grammar. If from
// were not among them, select from t would read from as a field name.
bool isReserved(const QString& word) {
    static const QStringList reserved = {
        "select", "from",     "where", "order", "by",    "group",   "and",       "or",     "not",
        "null",   "like",     "in",    "is",    "join",  "on",      "as",        "union",  "limit",
        "having", "distinct", "inner", "left",  "cross", "natural", "datevalue", "between"};
    return reserved.contains(word, Qt::CaseInsensitive);
}

// A name with its place, kept because the fields stand before the table and can be looked up only
// once the table is known, when their tokens are already passed.
struct NameAt {
    QString name;
    int at;
};

class Parser {
public:
    explicit Parser(const QString& sql) : tokens_(tokenize(sql)) {}

    SqlQuery parse() {
        if (peek().kind == Kind::End) syntaxError(QStringLiteral("The SQL text is empty."));
        keyword("select");
        std::vector<NameAt> fields;
        if (peek().kind == Kind::Star) {
            next();
        } else {
            fields.push_back(name("a field name or *"));
            while (peek().kind == Kind::Comma) {
                next();
                fields.push_back(name("a field name"));
            }
        }
        keyword("from");
        const NameAt table = name("a table name");
        const TableDef* def = Schema::table(table.name);
        if (!def)
            throw EngineError(errors::TableNotFound,
                              QStringLiteral("The table '%1' named %2 does not exist.")
                                  .arg(table.name, where(table.at)));
        SqlQuery query;
        query.table = def->name;
        for (const NameAt& f : fields) query.fields << field(*def, f);

        if (isKeyword(peek(), "where")) {
            next();
            SqlQuery::Condition condition;
            condition.field = field(*def, name("a field name"));
            // The reference stays good after next(), as tokens_ doesn't change once the parser is
            // built; op keeps its own place for the error below.
            const Token& op = next();
            if (op.kind == Kind::Equal) {
                condition.compare = SqlQuery::Compare::Equal;
                if (peek().kind == Kind::Question) {
                    next();
                    condition.isParameter = true;
                } else {
                    condition.isoDate = dateValue("? or datevalue(");
                }
            } else if (op.kind == Kind::OnOrBefore) {
                condition.compare = SqlQuery::Compare::OnOrBefore;
                condition.isoDate = dateValue("datevalue(");
            } else {
                expected("= or <=", op);
            }
            query.where = condition;
        }
        if (isKeyword(peek(), "order")) {
            next();
            keyword("by");
            query.orderBy << field(*def, name("a field name"));
            // A second comma is left unread here and fails in the check for leftover text below,
            // so order by a, b, c is refused at the comma before c.
            if (peek().kind == Kind::Comma) {
                next();
                query.orderBy << field(*def, name("a field name"));
            }
        }
        if (peek().kind == Kind::Semicolon) {
            next();
            if (peek().kind != Kind::End) expected("the end of the text after ;", peek());
        }
        if (peek().kind != Kind::End) {
            // Names only what could still have followed: after select * from t that is where,
            // order by, ; or the end; after one order by field it is a comma, ; or the end.
            QString allowed = query.orderBy.isEmpty()
                                  ? QStringLiteral("order by, ; or the end of the text")
                                  : QStringLiteral("; or the end of the text");
            if (!query.where && query.orderBy.isEmpty())
                allowed = QStringLiteral("where, ") + allowed;
            if (query.orderBy.size() == 1) allowed = QStringLiteral("a comma, ") + allowed;
            expected(allowed, peek());
        }
        return query;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    // Stays on End once there, so pos_ can't run past the tokens and peek() always has one to
    // return.
    const Token& next() {
        const Token& t = tokens_[pos_];
        if (t.kind != Kind::End) ++pos_;
        return t;
    }

    static bool isKeyword(const Token& t, const char* word) {
        return t.kind == Kind::Word &&
               t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    [[noreturn]] static void expected(const QString& what, const Token& found) {
        const QString foundText =
            found.kind == Kind::End ? QStringLiteral("the end of the text")
            : found.kind == Kind::Text
                ? QStringLiteral("a quoted text")
                : (found.kind == Kind::Name ? "[" + found.text + "]" : "'" + found.text + "'");
        syntaxError(QStringLiteral("Syntax error %1: expected %2, found %3.")
                        .arg(where(found.at), what, foundText));
    }

    void keyword(const char* word) {
        if (!isKeyword(peek(), word)) expected(QLatin1String(word), peek());
        next();
    }

    // A name in brackets passes even when reserved, as tokenize() has checked its characters; a
    // bare word must neither be reserved nor begin with a digit.
    NameAt name(const QString& what) {
        const Token& t = peek();
        if (t.kind == Kind::Name ||
            (t.kind == Kind::Word && !isReserved(t.text) && !t.text[0].isDigit())) {
            next();
            return {t.text, t.at};
        }
        if (t.kind == Kind::Word &&
            t.text.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0)
            syntaxError(
                QStringLiteral("Syntax error %1: the name group must stand in square brackets, "
                               "[group].")
                    .arg(where(t.at)));
        expected(what, t);
    }

    static QString field(const TableDef& table, const NameAt& name) {
        const FieldDef* f = table.field(name.name);
        if (!f)
            throw EngineError(errors::FieldNotFound,
                              QStringLiteral("The field '%1' named %2 is not a field of %3.")
                                  .arg(name.name, where(name.at), table.name));
        return f->name;
    }

    // The argument what lists everything the caller would have accepted here, and is used only
    // when the word datevalue is missing.
    QString dateValue(const char* what) {
        if (!isKeyword(peek(), "datevalue")) expected(QLatin1String(what), peek());
        next();
        if (peek().kind != Kind::Open) expected(QStringLiteral("("), peek());
        next();
        const Token& text = peek();
        if (text.kind != Kind::Text) expected(QStringLiteral("a date in double quotes"), text);
        next();
        if (peek().kind != Kind::Close) expected(QStringLiteral(")"), peek());
        next();
        const QDate date = ShortDate::parseExact(text.text);
        if (!date.isValid())
            syntaxError(
                QStringLiteral("The date \"%1\" %2 is not a date in the short date form %3.")
                    .arg(text.text, where(text.at), ShortDate::pattern()));
        return ShortDate::toIso(date);
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

QString quoted(const QString& name) {
    return '"' + name + '"';
}

}  // namespace

// For * the fields are taken from the schema at each call; a table the schema lacks gives an empty
// list.
QStringList SqlQuery::resultFields() const {
    if (!fields.isEmpty()) return fields;
    QStringList all;
    if (const TableDef* def = Schema::table(table))
        for (const FieldDef& f : def->fields) all << f.name;
    return all;
}

// Columns come out in the order of resultFields(), so a column's index in the result is its
// field's index there.
QString SqlQuery::statementText(const SqlDialect& dialect) const {
    QStringList columns;
    for (const QString& f : resultFields()) columns << quoted(f);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoted(table));
    // A text field with a key is compared and ordered by it, as its index is made on it.
    if (where) sql += QStringLiteral(" WHERE ") + conditionText();
    if (!orderBy.isEmpty()) {
        QStringList keys;
        // Table and field are used without a null test: they must be names the schema has, like
        // those SqlText::parse() stores.
        for (const QString& f : orderBy)
            keys << dialect.ordered(quoted(Schema::orderColumn(table, f)), false,
                                    Schema::mayBeEmpty(*Schema::table(table)->field(f)));
        sql += QStringLiteral(" ORDER BY ") + dialect.orderedByRows(keys, quoted(Schema::rowKey()));
    }
    return sql;
}

// The column here and the value from boundValues() are both chosen by Schema for the same field
// (orderColumn and orderValue), so a change to one side needs the matching change to the other.
QString SqlQuery::conditionText() const {
    if (!where) return QString();
    return quoted(Schema::orderColumn(table, where->field)) +
           (where->compare == Compare::Equal ? QStringLiteral(" = ?1") : QStringLiteral(" <= ?1"));
}

// Gives one value or none. Parameters beyond the first are ignored, and all of them are when the
// query has no condition or compares with a date.
QVariantList SqlQuery::boundValues(const QVariantList& parameters) const {
    if (!where) return {};
    if (!where->isParameter) return {Schema::orderValue(table, where->field, where->isoDate)};
    if (parameters.isEmpty())
        throw EngineError(
            errors::ParameterMissing,
            QStringLiteral("Too few parameters: the query on %1 needs a value for %2.")
                .arg(table, where->field));
    return {Schema::orderValue(table, where->field, parameters.first())};
}

// A form hands the same few texts to the engine on every refresh: each is parsed once. A text
// with a quoted date reads it in the user's short date form, which is part of its key. Texts
// that fail are not kept, so their error is raised every time.
SqlQuery SqlText::parse(const QString& text) {
    static QHash<QString, SqlQuery> parsed;
    constexpr qsizetype MaxKept = 256;
    // A control character keeps locale, date form and text apart, so that different sets don't run
    // together into the same key.
    const QString key = text.contains(u'"')
                            ? QLocale().name() + u'\x1f' + ShortDate::pattern() + u'\x1f' + text
                            : text;
    if (const auto found = parsed.constFind(key); found != parsed.constEnd()) return *found;
    SqlQuery query = Parser(text).parse();
    // With 256 queries kept, the next new text empties the whole map and becomes its only entry,
    // so texts that keep changing can't pile up.
    if (parsed.size() >= MaxKept) parsed.clear();
    parsed.insert(key, query);
    return query;
}

// Only a matching pair of brackets is taken off, after the blanks outside it. Any character left
// that is not a letter, digit or underscore rules the text out, so select * from t fails at its
// first blank and is not looked up.
QString SqlText::tableName(const QString& text) {
    QString name = text.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    for (QChar c : name)
        if (!isWordChar(c)) return QString();
    const TableDef* def = Schema::table(name);
    return def ? def->name : QString();
}

bool SqlText::isTableName(const QString& text) {
    return !tableName(text).isEmpty();
}

}  // namespace ostrel::store
