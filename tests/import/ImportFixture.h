#pragma once

// The old registers the import tests write with their own Jet writer: the eleven tables with
// rows that the register takes (an apostrophe, letters beyond ASCII, empty text beside NULL,
// NULL dates, leap days, memos with CR/LF, a period that matches no row) and rows that its
// rules refuse, each marked with the field and the start of the reason.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

#include "tests/support/registers/JetWriter.h"

namespace ostrel::test::import {

using Type = JetWriter::Type;
using Version = JetWriter::Version;

struct FixtureRow {
    QVariantList values;    // one per column of the old table
    QString refusedField;   // empty when the row is imported
    QString refusedReason;  // the start of the reason
};

struct FixtureTable {
    QString name;  // as the old file spells it
    std::vector<JetWriter::Column> columns;
    std::vector<FixtureRow> rows;
};

inline FixtureRow ok(QVariantList values) {
    return {std::move(values), {}, {}};
}
inline FixtureRow refused(QVariantList values, const QString& field, const QString& reason) {
    return {std::move(values), field, reason};
}

inline QVariant null() {
    return QVariant();
}

// Jet 3 keeps text in the file's code page: its letters beyond ASCII stay within Latin-1.
inline std::vector<FixtureTable> registerTables(Version version) {
    const bool jet4 = version == Version::Jet4;
    const QString wide = jet4 ? QStringLiteral("Мультиметр Ω") : QStringLiteral("Multimètre");
    // 31 characters, with the ones the report writes as escapes.
    const QString item31 = QString(26, QChar('X')) + QStringLiteral("\r\n\t\\X");
    const QString text51(51, QChar('d'));
    const QString text101(101, QChar('r'));
    const QDate leap2024(2024, 2, 29);
    return {
        {"GroupTable",  // names match without regard to case
         {{"Group", Type::Text, 40}},
         {ok({"Gauges"}), ok({"O'Brien's"}), ok({"Prüfmittel"}), refused({""}, "group", "empty"),
          refused({null()}, "group", "empty")}},
        {"locationtable",
         {{"location", Type::Text, 25}, {"locdesc", Type::Memo}},
         {ok({"Bay 1", "North wall\r\nsecond shelf"}), ok({"Zürich lab", null()}),
          ok({"Annex", ""})}},
        {"departmenttable",
         {{"department", Type::Text, 25}, {"depdesc", Type::Text, 255}},
         {ok({"Quality", "Q dept"}), ok({"Stores", null()})}},
        {"statustable", {{"status", Type::Text, 25}}, {ok({"In use"}), ok({"Retired"})}},
        {"actiontable", {{"action", Type::Text, 50}}, {ok({"Calibrate"}), ok({"Inspect"})}},
        {"operativetable",
         {{"operative", Type::Text, 30}, {"details", Type::Text, 255}},
         {ok({"J. O'Neill", "ext. 42"}), ok({"Zoë", null()})}},
        {"METHODS",
         {{"method", Type::Text, 50}, {"description", Type::Memo}},
         {ok({"ISO 17025", "Step 1\r\nStep 2\r\n"}),
          refused({"iso 17025", "again"}, "method", "repeats row 1"),
          refused({"", "x"}, "method", "empty"), ok({"Visual", null()})}},
        {"periodtable",
         {{"period", Type::Text, 25}, {"days", jet4 ? Type::Double : Type::Integer}},
         {ok({"Monthly", 30}), ok({"Leap year", 366}),
          ok({jet4 ? "Half day" : "Daily", jet4 ? 0.5 : 1}), ok({"Unset", null()}),
          refused({null(), 7}, "period", "empty")}},
        {"itemtable",
         {{"item", Type::Text, 50},
          {"description", Type::Text, 60},
          {"group", Type::Text, 15},
          {"location", Type::Text, 25},
          {"datepurchased", Type::DateTime},
          {"serialno", Type::Text, 30},
          {"department", Type::Text, 25},
          {"status", Type::Text, 25},
          {"supplier", Type::Memo},
          {"user1", Type::Text, 25},
          {"user2", Type::Text, 25},
          {"memo", Type::Memo}},
         {ok({"G-001", "Pressure gauge", "Gauges", "Bay 1", leap2024, "SN 1", "Quality", "In use",
              "Acme Ltd\r\nUnit 4", "u1", "", "first line\r\nsecond line"}),
          refused({"g-001", "Again", "Gauges", "Bay 1", null(), "", "", "", null(), "", "", null()},
                  "item", "repeats row 1"),
          refused({"", "No reference", null(), null(), null(), null(), null(), null(), null(),
                   null(), null(), null()},
                  "item", "empty"),
          refused({null(), "NULL reference", null(), null(), null(), null(), null(), null(), null(),
                   null(), null(), null()},
                  "item", "empty"),
          ok({"Caliper Ø150", wide, "Prüfmittel", "Zürich lab", null(), null(), null(), null(),
              null(), null(), null(), null()}),
          refused({"G-002", "Too old", null(), null(), -700000.0, null(), null(), null(), null(),
                   null(), null(), null()},
                  "datepurchased", "a date out of range"),
          refused({"G-003", "Too late", null(), null(), 3000000.0, null(), null(), null(), null(),
                   null(), null(), null()},
                  "datepurchased", "a date out of range"),
          refused({item31, "Long reference", null(), null(), null(), null(), null(), null(), null(),
                   null(), null(), null()},
                  "item", "longer than its field (at most 30"),
          refused({"G-004", text51, null(), null(), null(), null(), null(), null(), null(), null(),
                   null(), null()},
                  "description", "longer than its field (at most 50"),
          // A time of day on a leap day: the date alone is kept.
          ok({"O'Reilly rig", "Test rig", "O'Brien's", "Annex",
              JetWriter::dateValue(QDate(2000, 2, 29)) + 0.75, "", "Stores", "Retired", "", "", "",
              ""}),
          ok({"Oldest", "First day", null(), null(), QDate(100, 1, 1), null(), null(), null(),
              null(), null(), null(), null()})}},
        {"ostreltable",
         {{"item", Type::Text, 30},
          {"actionreqd", Type::Text, 50},
          {"method", Type::Text, 50},
          {"period", Type::Text, 25},
          {"operative", Type::Text, 30},
          {"lastdate", Type::DateTime},
          {"nextdate", Type::DateTime},
          {"results", Type::Text, 200},
          {"notes", Type::Text, 100},
          {"opertemp", Type::Text, 30},
          {"comments", Type::Memo}},
         {ok({"G-001", "Calibrate", "ISO 17025", "Monthly", "J. O'Neill", QDate(2024, 1, 30),
              leap2024, "Pass", "", "Zoë", "line 1\r\nline 2"}),
          // A period that matches no row of periodtable comes in as it stands.
          ok({"G-001", "Inspect", "Visual", "Fortnightly", null(), null(), null(), null(), null(),
              null(), null()}),
          refused({"G-001", "Inspect", "Visual", "Monthly", null(), null(), null(), text101, null(),
                   null(), null()},
                  "results", "longer than its field (at most 100"),
          refused({"Caliper Ø150", "Calibrate", null(), null(), null(), null(),
                   JetWriter::dateValue(QDate(9999, 12, 31)) + 1, null(), null(), null(), null()},
                  "nextdate", "a date out of range"),
          ok({"Caliper Ø150", "Calibrate", null(), null(), null(), null(), QDate(9999, 12, 31),
              null(), null(), null(), null()})}},
        {"historytable",
         {{"item", Type::Text, 30},
          {"actionreqd", Type::Text, 50},
          {"date", Type::DateTime},
          {"operative", Type::Text, 30},
          {"results", Type::Memo},
          {"notes", Type::Memo}},
         {ok({"G-001", "Calibrate", QDate(2023, 2, 28), "J. O'Neill", "Pass\r\nwithin 0.1%",
              null()}),
          ok({"Caliper Ø150", "Inspect", QDate(1996, 2, 29), "", "", ""}),
          ok({"G-001", "Inspect", null(), null(), null(), null()})}},
    };
}

// A memo of about `length` characters whose lines are numbered, so that pieces out of order or
// missing show.
inline QString numberedMemo(int length) {
    QString text;
    for (int line = 1; text.size() < length; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    return text.left(length);
}

inline void writeJet(const QString& path, Version version,
                     const std::vector<FixtureTable>& tables) {
    JetWriter writer(path, version);
    for (const FixtureTable& t : tables) {
        const int id = writer.addTable(t.name, t.columns);
        for (const FixtureRow& r : t.rows) writer.addRow(id, r.values);
    }
    writer.finish();
}

}  // namespace ostrel::test::import
