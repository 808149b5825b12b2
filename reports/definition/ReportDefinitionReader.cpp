/*
 * Reads a report definition from a text file of "key: value" lines and refuses it at the first
 * error, with a message for the user. The file is checked and decoded first, then a Reader goes
 * through the lines and fills one ReportDefinition. Rules about a single line are checked as it is
 * read; rules that span several lines wait until the end, so the keys may come in any order.
 */
#include "reports/definition/ReportDefinitionReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"

namespace ostrel::reports {

namespace {

using Definition = ReportDefinition;

// Limits on what a definition may state. A value beyond them is refused, not cut down to fit.
constexpr int MaxWidth = 100;
constexpr int MaxBoxLines = 20;
constexpr int MaxWindowDays = 99999;
constexpr int MaxGroups = 3;

// Parses one text. The definition, the current line and the keys seen build up in its members, so
// an instance serves a single run().
class Reader {
public:
    Reader(const QString& text, const QString& path) : text_(text) { def_.path = path; }

    Definition run() {
        const QStringList lines = text_.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            line_ = i + 1;
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QString trimmed = line.trimmed();
            // A # starts a comment only at the beginning of a line; further on it belongs to the
            // value.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
            const int colon = trimmed.indexOf(QLatin1Char(':'));
            // Catches both a line without a colon (-1) and one that starts with it (0).
            if (colon <= 0) fail(QStringLiteral("expected a key, a colon and a value"));
            // Case and repeated spaces don't matter in a key: "Detail   From" is read as "detail
            // from".
            const QString key = trimmed.left(colon).simplified().toLower();
            // The first colon ends the key, so "title: Due: this week" keeps "Due: this week" as
            // its title.
            entry(key, trimmed.mid(colon + 1).trimmed());
        }
        // The checks in finish() concern the whole file, so their messages name no line unless
        // finish() sets one.
        line_ = 0;
        finish();
        return def_;
    }

private:
    // Never returns, so callers carry on as if their check had passed. The text given completes
    // the sentence after the file name and line, and the full stop is added here.
    [[noreturn]] void fail(const QString& what) const {
        const QString where = line_ > 0 ? QStringLiteral(" at line %1").arg(line_) : QString();
        throw ReportFailure(
            status::BadDefinition,
            QStringLiteral("Error in report file \"%1\"%2: %3.").arg(def_.path, where, what));
    }

    // For keys that may stand once. The keys group, column, field and box don't call it, because
    // each of their lines adds an entry.
    void once(const QString& key) {
        auto [it, added] = seen_.emplace(key, line_);
        if (!added)
            fail(QStringLiteral("\"%1\" is given twice (first at line %2)")
                     .arg(key)
                     .arg(it->second));
    }

    // Accepts letters, digits and underscores only, so a name with a space or a quotation mark is
    // refused.
    QString name(const QString& text, const QString& what) const {
        static const QRegularExpression word(QStringLiteral("^\\w+$"));
        if (!word.match(text).hasMatch())
            fail(QStringLiteral("%1 must be a single name, not \"%2\"").arg(what, text));
        return text;
    }

    // The order is kept: "dept, itemno" sorts by dept first. An empty part, as in "dept,,itemno",
    // fails the name check.
    QStringList sortFields(const QString& value) const {
        QStringList fields;
        for (const QString& part : value.split(QLatin1Char(',')))
            fields << name(part.trimmed(), QStringLiteral("each sort field"));
        if (fields.size() > 2) fail(QStringLiteral("a sort has at most two fields"));
        return fields;
    }

    // Both bounds are allowed. Text too large for an int clears ok, so it gets the same message as
    // a number out of range.
    int number(const QString& text, int low, int high, const QString& what) const {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok || n < low || n > high)
            fail(QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                     .arg(what)
                     .arg(low)
                     .arg(high)
                     .arg(text.trimmed()));
        return n;
    }

    // Empty parts count, so "itemno | | 10" makes three parts with an empty caption. A caption
    // can't contain a bar, as that would make one part too many.
    QStringList parts(const QString& value, int count, const QString& shape) const {
        QStringList p = value.split(QLatin1Char('|'));
        for (QString& s : p) s = s.trimmed();
        if (p.size() != count) fail(QStringLiteral("expected %1").arg(shape));
        return p;
    }

    // Stores one line's value in the definition. An empty value is refused before the key is
    // looked at, so an unknown key without a value is reported as having no value.
    void entry(const QString& key, const QString& value) {
        if (value.isEmpty()) fail(QStringLiteral("\"%1\" has no value").arg(key));
        if (key == QLatin1String("title")) {
            once(key);
            def_.title = value;
        } else if (key == QLatin1String("kind")) {
            once(key);
            // Values, unlike keys, must match in case: "Listing" is refused.
            if (value == QLatin1String("listing"))
                def_.kind = Definition::Kind::Listing;
            else if (value == QLatin1String("input-sheet"))
                def_.kind = Definition::Kind::InputSheet;
            else if (value == QLatin1String("certificate"))
                def_.kind = Definition::Kind::Certificate;
            else if (value == QLatin1String("calibrations"))
                def_.kind = Definition::Kind::Calibrations;
            else if (value == QLatin1String("audit-trail"))
                def_.kind = Definition::Kind::AuditTrail;
            else
                fail(QStringLiteral("kind must be listing or input-sheet, not \"%1\" (or, for "
                                    "calibrations, certificate or calibrations; for the audit "
                                    "trail, audit-trail)")
                         .arg(value));
        } else if (key == QLatin1String("orientation")) {
            once(key);
            if (value == QLatin1String("portrait"))
                def_.orientation = Definition::Orientation::Portrait;
            else if (value == QLatin1String("landscape"))
                def_.orientation = Definition::Orientation::Landscape;
            else
                fail(QStringLiteral("orientation must be portrait or landscape, not \"%1\"")
                         .arg(value));
        } else if (key == QLatin1String("from")) {
            once(key);
            def_.main.table = name(value, QStringLiteral("the table"));
            def_.main.line = line_;
        } else if (key == QLatin1String("sort")) {
            once(key);
            def_.main.sort = sortFields(value);
        } else if (key == QLatin1String("where")) {
            once(key);
            window(value);
        } else if (key == QLatin1String("detail from")) {
            once(key);
            // The sort stays empty here because its line may come earlier or later; finish() fills
            // it in.
            def_.detail =
                Definition::Source{name(value, QStringLiteral("the detail table")), {}, line_};
        } else if (key == QLatin1String("detail link")) {
            once(key);
            def_.link = name(value, QStringLiteral("the link field"));
            // The line is kept so that finish() can point to it if no detail table is named.
            linkLine_ = line_;
        } else if (key == QLatin1String("detail sort")) {
            once(key);
            detailSort_ = sortFields(value);
            detailSortLine_ = line_;
        } else if (key == QLatin1String("detail unmatched")) {
            once(key);
            if (value.isEmpty()) fail(QStringLiteral("detail unmatched: needs a heading"));
            def_.unmatchedHeading = value;
            def_.unmatchedLine = line_;
        } else if (key == QLatin1String("group")) {
            const QStringList p = parts(value, 2, QStringLiteral("group: field | heading"));
            // Tested before the group is added, so the third is accepted and the fourth refused.
            if (def_.groups.size() == MaxGroups)
                fail(QStringLiteral("a report has at most %1 groups").arg(MaxGroups));
            def_.groups.push_back({name(p[0], QStringLiteral("the group field")), p[1], line_});
            heading(p[1]);
        } else if (key == QLatin1String("column")) {
            const QStringList p =
                parts(value, 3, QStringLiteral("column: field | caption | width"));
            def_.columns.push_back({name(p[0], QStringLiteral("the column field")), p[1],
                                    number(p[2], 1, MaxWidth, QStringLiteral("the width")), line_});
        } else if (key == QLatin1String("field")) {
            const QStringList p = parts(value, 2, QStringLiteral("field: field | caption"));
            def_.fields.push_back({name(p[0], QStringLiteral("the field")), p[1], line_});
        } else if (key == QLatin1String("box")) {
            const QStringList p = parts(value, 2, QStringLiteral("box: caption | lines"));
            // The caption is free text, so it doesn't go through name().
            def_.boxes.push_back(
                {p[0], number(p[1], 1, MaxBoxLines, QStringLiteral("the number of lines")), line_});
        } else {
            fail(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }

    void window(const QString& value) {
        // Splits the condition into field, comparison, sign and number, the last two optional
        // together. "due <= today + 7" gives due, on or before, 7 days; "due = today-30" gives
        // that single day, -30.
        static const QRegularExpression shape(
            QStringLiteral("^(\\w+)\\s*(<=|=)\\s*today\\s*(?:([+-])\\s*(\\d+))?$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = shape.match(value);
        if (!m.hasMatch())
            fail(QStringLiteral("where must read field <= today, field <= today+N or field = "
                                "today+N, not \"%1\"")
                     .arg(value));
        Definition::DateWindow w;
        w.field = m.captured(1);
        w.onOrBefore = m.captured(2) == QLatin1String("<=");
        // Without a number the window ends today, as days stays 0.
        if (!m.captured(4).isEmpty()) {
            // The pattern takes digits of any length, so the limit is enforced here. The sign is
            // applied afterwards, because the range starts at 0.
            w.days = number(m.captured(4), 0, MaxWindowDays, QStringLiteral("the number of days"));
            if (m.captured(3) == QLatin1String("-")) w.days = -w.days;
        }
        w.line = line_;
        def_.window = w;
    }

    // Compares the braces with the names found between them. "{room no}" has one pair but yields
    // no name, so it is refused instead of being printed as it stands.
    void heading(const QString& text) const {
        if (text.count(QLatin1Char('{')) != text.count(QLatin1Char('}')) ||
            text.count(QLatin1Char('{')) != Definition::headingFields(text).size())
            fail(QStringLiteral("a heading names fields as {field}: \"%1\"").arg(text));
    }

    // Checks what can be judged only when all lines are read. Where a particular line is to blame,
    // line_ is set to it before fail(), so that the message names it.
    void finish() {
        if (def_.title.isEmpty()) fail(QStringLiteral("it has no title: line"));
        if (def_.main.table.isEmpty()) fail(QStringLiteral("it has no from: line"));
        if (def_.detail) {
            if (def_.link.isEmpty()) fail(QStringLiteral("detail from: needs a detail link: line"));
            def_.detail->sort = detailSort_;
        } else if (!def_.link.isEmpty() || !detailSort_.isEmpty() || def_.unmatchedLine) {
            // Points to the first of the three that was given, in the order link, sort, unmatched;
            // 0 means the line is absent.
            line_ = linkLine_ ? linkLine_ : detailSortLine_ ? detailSortLine_ : def_.unmatchedLine;
            fail(QStringLiteral(
                "detail link:, detail sort: and detail unmatched: need a detail from: line"));
        }
        if (def_.kind == Definition::Kind::Certificate) return;  // laid out as it stands
        // These three kinds are all printed in columns, so they share the same checks.
        if (def_.kind == Definition::Kind::Listing || def_.kind == Definition::Kind::Calibrations ||
            def_.kind == Definition::Kind::AuditTrail) {
            if (def_.columns.empty()) fail(QStringLiteral("a listing needs at least one column"));
            if (!def_.fields.empty() || !def_.boxes.empty()) {
                // If both sorts of line are present, the first field: line is the one named.
                line_ = def_.fields.empty() ? def_.boxes.front().line : def_.fields.front().line;
                fail(QStringLiteral("field: and box: lines belong to input sheets"));
            }
        } else {
            // Fields are required on an input sheet, while boxes may be left out.
            if (def_.fields.empty())
                fail(QStringLiteral("an input sheet needs at least one field"));
            if (!def_.columns.empty()) {
                line_ = def_.columns.front().line;
                fail(QStringLiteral("column: lines belong to listings"));
            }
            if (def_.detail) {
                line_ = def_.detail->line;
                fail(QStringLiteral("an input sheet reads one table only"));
            }
        }
    }

    QString text_;
    Definition def_;
    int line_ = 0;
    int linkLine_ = 0;
    int detailSortLine_ = 0;
    QStringList detailSort_;
    // Each key passed to once(), with the line where it first stood.
    std::map<QString, int> seen_;
};

}  // namespace

// Opens no file: the path is used for messages and kept in the definition.
ReportDefinition ReportDefinitionReader::parse(const QString& text, const QString& path) {
    return Reader(text, path).run();
}

// The checks run from the name to the content, so the status tells a missing name, a missing file,
// an unreadable one and a bad definition apart.
ReportDefinition ReportDefinitionReader::read(const QString& path) {
    if (path.isEmpty())
        throw ReportFailure(status::NoReportFile, QStringLiteral("No report file was named."));
    const QFileInfo info(path);
    if (!info.exists())
        throw ReportFailure(status::FileMissing,
                            QStringLiteral("The report file \"%1\" does not exist.").arg(path));
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw ReportFailure(
            status::FileUnreadable,
            QStringLiteral("The report file \"%1\" can't be read: %2.")
                .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and reports no failure itself, so the error must be
    // checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw ReportFailure(status::FileUnreadable,
                            QStringLiteral("The report file \"%1\" can't be read: %2.")
                                .arg(path, file.errorString()));
    const QString text = QString::fromUtf8(bytes);
    // Decoding puts the replacement character where bytes aren't valid UTF-8, so finding it means
    // the file isn't UTF-8 text or contains that character itself. A zero byte is valid UTF-8 and
    // needs its own test.
    if (bytes.contains('\0') || text.contains(QChar::ReplacementCharacter))
        throw ReportFailure(status::BadDefinition,
                            QStringLiteral("The report file \"%1\" is not a report definition: "
                                           "it is not a text file.")
                                .arg(path));
    return parse(text, path);
}

}  // namespace ostrel::reports
