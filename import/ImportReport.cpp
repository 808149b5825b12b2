/*
 * Builds the plain text of an import report from the counts and lists that the import gathered.
 * text() opens with the line from summary(), then adds missing tables, missing fields and
 * refusals, each part only when it has entries. Just the refused value goes through escaped(),
 * since it is copied from the old file.
 */
#include "import/ImportReport.h"

#include <QDir>

namespace ostrel::import {

namespace {

// Tabs, line breaks and backslashes in a value are written as \t, \r, \n and \\, and other control
// characters as \xNN, so that each refusal stays on one line of plain text.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
            // Doubling the backslash keeps two values apart: a backslash followed by the letter t
            // comes out as \\t, a real tab as \t.
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            default:
                // Width 2 and the fill '0' keep the code at two digits: U+0001 gives \x01.
                if (c.unicode() < 0x20)
                    out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
                else
                    out += c;
        }
    }
    return out;
}

}  // namespace

QString ImportReport::summary() const {
    return QStringLiteral("Imported %1 rows from %2 into %3; %4 rows refused.")
        .arg(imported)
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(registerPath))
        .arg(refusedRows);
}

QString ImportReport::text() const {
    QString out = summary() + '\n';
    for (const QString& t : missingTables)
        out += QStringLiteral("Missing table %1: none of its rows imported.\n").arg(t);
    for (const QString& f : missingFields)
        out += QStringLiteral("Missing field %1: left empty in every row.\n").arg(f);
    if (!refusals.empty()) {
        out += QStringLiteral("table\trow\tfield\tvalue\treason\n");
        // Field, value and reason go in through one arg() call, which fills its places in a single
        // pass: a value that itself reads %5 is printed as it stands, not replaced by the reason.
        for (const Refusal& r : refusals)
            out += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                       .arg(r.table)
                       .arg(r.row)
                       .arg(r.field, escaped(r.value), r.reason);
    }
    return out;
}

}  // namespace ostrel::import
