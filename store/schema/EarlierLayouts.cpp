/*
 * Gives back the SQL of the register's earlier layouts by version number, 0 to 4, and the column
 * names a table had in one of them. Each version is a flat list of statements in the order they
 * can be run, a table before the indexes and triggers on it. Versions 0 to 2 are spelled out in
 * full, version 3 is version 2 with statements added at its end, and version 4 is read from a
 * resource file. Column names are taken from the text of the CREATE TABLE statements, so their
 * line breaks matter as much as their SQL. An empty list answers for a version or table not found.
 */
#include "store/schema/EarlierLayouts.h"

#include <QFile>

namespace ostrel::store {

namespace {

// Version 0: no key field of a table's own, and rules that a NUL or blanks could get past.
QStringList version0() {
    // The raw strings keep their line breaks, and fields() needs them: one column a line, its
    // quoted name first. Each CHECK is named by a number and table.field, and SQLite puts that
    // name in its error, so the field that failed can be read from it. A date is text such as
    // 2024-03-01, or null; date(x, '+0 days') works the day out anew, so 2023-02-30 comes back as
    // 2023-03-02, differs from what was given and is refused. SQLite's length() stops counting at
    // a NUL, and a single blank is enough to satisfy <> ''.
    return {
        QStringLiteral(R"ddl(CREATE TABLE "grouptable" (
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 grouptable.group" CHECK(length("group") <= 15) CONSTRAINT "3314 grouptable.group" CHECK("group" <> '')
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "grouptable_groupindex" ON "grouptable" ("group" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "locationtable" (
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 locationtable.location" CHECK(length("location") <= 25) CONSTRAINT "3314 locationtable.location" CHECK("location" <> ''),
  "locdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 locationtable.locdesc" CHECK(length("locdesc") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "locationtable_locationindex" ON "locationtable" ("location" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "departmenttable" (
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 departmenttable.department" CHECK(length("department") <= 25) CONSTRAINT "3314 departmenttable.department" CHECK("department" <> ''),
  "depdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 departmenttable.depdesc" CHECK(length("depdesc") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "departmenttable_departmentindex" ON "departmenttable" ("department" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "statustable" (
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 statustable.status" CHECK(length("status") <= 25) CONSTRAINT "3314 statustable.status" CHECK("status" <> '')
))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "actiontable" (
  "action" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 actiontable.action" CHECK(length("action") <= 50)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "actiontable_actionindex" ON "actiontable" ("action" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "operativetable" (
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 operativetable.operative" CHECK(length("operative") <= 30) CONSTRAINT "3314 operativetable.operative" CHECK("operative" <> ''),
  "details" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 operativetable.details" CHECK(length("details") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "operativetable_operativeindex" ON "operativetable" ("operative" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "methods" (
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 methods.method" CHECK(length("method") <= 50) CONSTRAINT "3314 methods.method" CHECK("method" <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "methods_methodsindex" ON "methods" ("method" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "periodtable" (
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 periodtable.period" CHECK(length("period") <= 25) CONSTRAINT "3314 periodtable.period" CHECK("period" <> ''),
  "days" NUMERIC CONSTRAINT "3422 periodtable.days" CHECK("days" IS NULL OR typeof("days") IN ('integer', 'real'))
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "periodtable_periodindex" ON "periodtable" ("period" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "itemtable" (
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.item" CHECK(length("item") <= 30) CONSTRAINT "3314 itemtable.item" CHECK("item" <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.description" CHECK(length("description") <= 50),
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.group" CHECK(length("group") <= 15),
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.location" CHECK(length("location") <= 25),
  "datepurchased" TEXT COLLATE BINARY CONSTRAINT "3421 itemtable.datepurchased" CHECK("datepurchased" IS NULL OR ("datepurchased" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("datepurchased", '+0 days') IS "datepurchased" AND "datepurchased" >= '0100-01-01')),
  "serialno" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.serialno" CHECK(length("serialno") <= 30),
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.department" CHECK(length("department") <= 25),
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.status" CHECK(length("status") <= 25),
  "supplier" TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  "user1" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.user1" CHECK(length("user1") <= 25),
  "user2" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 itemtable.user2" CHECK(length("user2") <= 25),
  "memo" TEXT NOT NULL DEFAULT '' COLLATE NOCASE
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "itemtable_itemindex" ON "itemtable" ("item" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_groupindex" ON "itemtable" ("group" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_locationindex" ON "itemtable" ("location" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_departmentindex" ON "itemtable" ("department" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user1index" ON "itemtable" ("user1" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user2index" ON "itemtable" ("user2" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "ostreltable" (
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.actionreqd" CHECK(length("actionreqd") <= 50),
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.method" CHECK(length("method") <= 50),
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.period" CHECK(length("period") <= 25),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.operative" CHECK(length("operative") <= 30),
  "lastdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.lastdate" CHECK("lastdate" IS NULL OR ("lastdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("lastdate", '+0 days') IS "lastdate" AND "lastdate" >= '0100-01-01')),
  "nextdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.nextdate" CHECK("nextdate" IS NULL OR ("nextdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("nextdate", '+0 days') IS "nextdate" AND "nextdate" >= '0100-01-01')),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.notes" CHECK(length("notes") <= 100),
  "opertemp" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 ostreltable.opertemp" CHECK(length("opertemp") <= 30),
  "comments" TEXT NOT NULL DEFAULT '' COLLATE NOCASE
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_itemindex" ON "ostreltable" ("item" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_actionindex" ON "ostreltable" ("actionreqd" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_operativeindex" ON "ostreltable" ("operative" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "historytable" (
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 historytable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 historytable.actionreqd" CHECK(length("actionreqd") <= 50),
  "date" TEXT COLLATE BINARY CONSTRAINT "3421 historytable.date" CHECK("date" IS NULL OR ("date" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("date", '+0 days') IS "date" AND "date" >= '0100-01-01')),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 historytable.operative" CHECK(length("operative") <= 30),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 historytable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3163 historytable.notes" CHECK(length("notes") <= 100)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_nextdateindex" ON "ostreltable" ("nextdate" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "historytable_itemindex" ON "historytable" ("item" COLLATE NOCASE ASC, "actionreqd" COLLATE NOCASE ASC))ddl"),
    };
}

// Version 1: a key of a table's own and the rules for every character; only the two unique
// fields have keys, and the other indexes order their text fields by A to Z only.
QStringList version1() {
    // The two unique fields, methods.method and itemtable.item, get a key that the engine works
    // out through generated columns. The built-in lower() folds only A to Z, so the case steps
    // replace other capitals pair by pair, and the base steps then take accents off; base must
    // follow case, because its lists hold small letters only. The key is base, char(1), case:
    // 'Éclair' gives 'eclair', char(1), 'éclair'. So 'Éclair' and 'éclair' clash in the unique
    // index, while 'Eclair' has a key of its own that sorts beside theirs.
    return {
        QStringLiteral(
            R"ddl(CREATE TABLE "grouptable" (
  "id" INTEGER PRIMARY KEY,
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 grouptable.group" CHECK(instr("group", char(0)) = 0 AND NOT "group" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 grouptable.group" CHECK(length("group") <= 15) CONSTRAINT "3314 grouptable.group" CHECK(trim("group", char(32, 9, 10, 13, 160)) <> '')
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "grouptable_groupindex" ON "grouptable" ("group" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "locationtable" (
  "id" INTEGER PRIMARY KEY,
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.location" CHECK(instr("location", char(0)) = 0 AND NOT "location" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.location" CHECK(length("location") <= 25) CONSTRAINT "3314 locationtable.location" CHECK(trim("location", char(32, 9, 10, 13, 160)) <> ''),
  "locdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.locdesc" CHECK(instr("locdesc", char(0)) = 0 AND NOT "locdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.locdesc" CHECK(length("locdesc") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "locationtable_locationindex" ON "locationtable" ("location" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "departmenttable" (
  "id" INTEGER PRIMARY KEY,
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.department" CHECK(instr("department", char(0)) = 0 AND NOT "department" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.department" CHECK(length("department") <= 25) CONSTRAINT "3314 departmenttable.department" CHECK(trim("department", char(32, 9, 10, 13, 160)) <> ''),
  "depdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.depdesc" CHECK(instr("depdesc", char(0)) = 0 AND NOT "depdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.depdesc" CHECK(length("depdesc") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "departmenttable_departmentindex" ON "departmenttable" ("department" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "statustable" (
  "id" INTEGER PRIMARY KEY,
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 statustable.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 statustable.status" CHECK(length("status") <= 25) CONSTRAINT "3314 statustable.status" CHECK(trim("status", char(32, 9, 10, 13, 160)) <> '')
))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "actiontable" (
  "id" INTEGER PRIMARY KEY,
  "action" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 actiontable.action" CHECK(instr("action", char(0)) = 0 AND NOT "action" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 actiontable.action" CHECK(length("action") <= 50)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "actiontable_actionindex" ON "actiontable" ("action" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "operativetable" (
  "id" INTEGER PRIMARY KEY,
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.operative" CHECK(length("operative") <= 30) CONSTRAINT "3314 operativetable.operative" CHECK(trim("operative", char(32, 9, 10, 13, 160)) <> ''),
  "details" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.details" CHECK(instr("details", char(0)) = 0 AND NOT "details" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.details" CHECK(length("details") <= 255)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "operativetable_operativeindex" ON "operativetable" ("operative" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "methods" (
  "id" INTEGER PRIMARY KEY,
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.method" CHECK(instr("method", char(0)) = 0 AND NOT "method" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methods.method" CHECK(length("method") <= 50) CONSTRAINT "3314 methods.method" CHECK(trim("method", char(32, 9, 10, 13, 160)) <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.description" CHECK(instr("description", char(0)) = 0 AND NOT "description" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "method_case1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(lower("method"), 'À', 'à'), 'Á', 'á'), 'Â', 'â'), 'Ã', 'ã'), 'Ä', 'ä'), 'Å', 'å'), 'Æ', 'æ'), 'Ç', 'ç'), 'È', 'è'), 'É', 'é'), 'Ê', 'ê'), 'Ë', 'ë'), 'Ì', 'ì'), 'Í', 'í'), 'Î', 'î'), 'Ï', 'ï')) VIRTUAL,
  "method_case2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case1", 'Ð', 'ð'), 'Ñ', 'ñ'), 'Ò', 'ò'), 'Ó', 'ó'), 'Ô', 'ô'), 'Õ', 'õ'), 'Ö', 'ö'), 'Ø', 'ø'), 'Ù', 'ù'), 'Ú', 'ú'), 'Û', 'û'), 'Ü', 'ü'), 'Ý', 'ý'), 'Þ', 'þ'), 'Ā', 'ā'), 'Ă', 'ă')) VIRTUAL,
  "method_case3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case2", 'Ą', 'ą'), 'Ć', 'ć'), 'Ĉ', 'ĉ'), 'Ċ', 'ċ'), 'Č', 'č'), 'Ď', 'ď'), 'Đ', 'đ'), 'Ē', 'ē'), 'Ĕ', 'ĕ'), 'Ė', 'ė'), 'Ę', 'ę'), 'Ě', 'ě'), 'Ĝ', 'ĝ'), 'Ğ', 'ğ'), 'Ġ', 'ġ'), 'Ģ', 'ģ')) VIRTUAL,
  "method_case4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case3", 'Ĥ', 'ĥ'), 'Ħ', 'ħ'), 'Ĩ', 'ĩ'), 'Ī', 'ī'), 'Ĭ', 'ĭ'), 'Į', 'į'), 'Ĳ', 'ĳ'), 'Ĵ', 'ĵ'), 'Ķ', 'ķ'), 'Ĺ', 'ĺ'), 'Ļ', 'ļ'), 'Ľ', 'ľ'), 'Ŀ', 'ŀ'), 'Ł', 'ł'), 'Ń', 'ń'), 'Ņ', 'ņ')) VIRTUAL,
  "method_case5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case4", 'Ň', 'ň'), 'Ŋ', 'ŋ'), 'Ō', 'ō'), 'Ŏ', 'ŏ'), 'Ő', 'ő'), 'Œ', 'œ'), 'Ŕ', 'ŕ'), 'Ŗ', 'ŗ'), 'Ř', 'ř'), 'Ś', 'ś'), 'Ŝ', 'ŝ'), 'Ş', 'ş'), 'Š', 'š'), 'Ţ', 'ţ'), 'Ť', 'ť'), 'Ŧ', 'ŧ')) VIRTUAL,
  "method_case6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case5", 'Ũ', 'ũ'), 'Ū', 'ū'), 'Ŭ', 'ŭ'), 'Ů', 'ů'), 'Ű', 'ű'), 'Ų', 'ų'), 'Ŵ', 'ŵ'), 'Ŷ', 'ŷ'), 'Ÿ', 'ÿ'), 'Ź', 'ź'), 'Ż', 'ż'), 'Ž', 'ž'), 'Ά', 'ά'), 'Έ', 'έ'), 'Ή', 'ή'), 'Ί', 'ί')) VIRTUAL,
  "method_case7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case6", 'Ό', 'ό'), 'Ύ', 'ύ'), 'Ώ', 'ώ'), 'Α', 'α'), 'Β', 'β'), 'Γ', 'γ'), 'Δ', 'δ'), 'Ε', 'ε'), 'Ζ', 'ζ'), 'Η', 'η'), 'Θ', 'θ'), 'Ι', 'ι'), 'Κ', 'κ'), 'Λ', 'λ'), 'Μ', 'μ'), 'Ν', 'ν')) VIRTUAL,
  "method_case8" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case7", 'Ξ', 'ξ'), 'Ο', 'ο'), 'Π', 'π'), 'Ρ', 'ρ'), 'Σ', 'σ'), 'Τ', 'τ'), 'Υ', 'υ'), 'Φ', 'φ'), 'Χ', 'χ'), 'Ψ', 'ψ'), 'Ω', 'ω'), 'Ϊ', 'ϊ'), 'Ϋ', 'ϋ'), 'Ѐ', 'ѐ'), 'Ё', 'ё'), 'Ђ', 'ђ')) VIRTUAL,
  "method_case9" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case8", 'Ѓ', 'ѓ'), 'Є', 'є'), 'Ѕ', 'ѕ'), 'І', 'і'), 'Ї', 'ї'), 'Ј', 'ј'), 'Љ', 'љ'), 'Њ', 'њ'), 'Ћ', 'ћ'), 'Ќ', 'ќ'), 'Ѝ', 'ѝ'), 'Ў', 'ў'), 'Џ', 'џ'), 'А', 'а'), 'Б', 'б'), 'В', 'в')) VIRTUAL,
  "method_case10" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case9", 'Г', 'г'), 'Д', 'д'), 'Е', 'е'), 'Ж', 'ж'), 'З', 'з'), 'И', 'и'), 'Й', 'й'), 'К', 'к'), 'Л', 'л'), 'М', 'м'), 'Н', 'н'), 'О', 'о'), 'П', 'п'), 'Р', 'р'), 'С', 'с'), 'Т', 'т')) VIRTUAL,
  "method_case11" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case10", 'У', 'у'), 'Ф', 'ф'), 'Х', 'х'), 'Ц', 'ц'), 'Ч', 'ч'), 'Ш', 'ш'), 'Щ', 'щ'), 'Ъ', 'ъ'), 'Ы', 'ы'), 'Ь', 'ь'), 'Э', 'э'), 'Ю', 'ю'), 'Я', 'я'), 'Ґ', 'ґ'), 'ẞ', 'ß'), 'İ', 'i')) VIRTUAL,
  "method_case12" TEXT GENERATED ALWAYS AS (replace("method_case11", 'ς', 'σ')) VIRTUAL,
  "method_base1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case12", 'ß', 'ss'), 'à', 'a'), 'á', 'a'), 'â', 'a'), 'ã', 'a'), 'ä', 'a'), 'å', 'a'), 'æ', 'ae'), 'ç', 'c'), 'è', 'e'), 'é', 'e'), 'ê', 'e'), 'ë', 'e'), 'ì', 'i'), 'í', 'i'), 'î', 'i')) VIRTUAL,
  "method_base2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base1", 'ï', 'i'), 'ñ', 'n'), 'ò', 'o'), 'ó', 'o'), 'ô', 'o'), 'õ', 'o'), 'ö', 'o'), 'ø', 'o'), 'ù', 'u'), 'ú', 'u'), 'û', 'u'), 'ü', 'u'), 'ý', 'y'), 'ÿ', 'y'), 'ā', 'a'), 'ă', 'a')) VIRTUAL,
  "method_base3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base2", 'ą', 'a'), 'ć', 'c'), 'ĉ', 'c'), 'ċ', 'c'), 'č', 'c'), 'ď', 'd'), 'đ', 'd'), 'ē', 'e'), 'ĕ', 'e'), 'ė', 'e'), 'ę', 'e'), 'ě', 'e'), 'ĝ', 'g'), 'ğ', 'g'), 'ġ', 'g'), 'ģ', 'g')) VIRTUAL,
  "method_base4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base3", 'ĥ', 'h'), 'ħ', 'h'), 'ĩ', 'i'), 'ī', 'i'), 'ĭ', 'i'), 'į', 'i'), 'ı', 'i'), 'ĳ', 'ij'), 'ĵ', 'j'), 'ķ', 'k'), 'ĺ', 'l'), 'ļ', 'l'), 'ľ', 'l'), 'ŀ', 'l'), 'ł', 'l'), 'ń', 'n')) VIRTUAL,
  "method_base5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base4", 'ņ', 'n'), 'ň', 'n'), 'ō', 'o'), 'ŏ', 'o'), 'ő', 'o'), 'œ', 'oe'), 'ŕ', 'r'), 'ŗ', 'r'), 'ř', 'r'), 'ś', 's'), 'ŝ', 's'), 'ş', 's'), 'š', 's'), 'ţ', 't'), 'ť', 't'), 'ŧ', 't')) VIRTUAL,
  "method_base6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base5", 'ũ', 'u'), 'ū', 'u'), 'ŭ', 'u'), 'ů', 'u'), 'ű', 'u'), 'ų', 'u'), 'ŵ', 'w'), 'ŷ', 'y'), 'ź', 'z'), 'ż', 'z'), 'ž', 'z'), 'ά', 'α'), 'έ', 'ε'), 'ή', 'η'), 'ί', 'ι'), 'ΐ', 'ι')) VIRTUAL,
  "method_base7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base6", 'ΰ', 'υ'), 'ϊ', 'ι'), 'ϋ', 'υ'), 'ό', 'ο'), 'ύ', 'υ'), 'ώ', 'ω'), 'ѐ', 'е'), 'ё', 'е'), 'ѓ', 'г'), 'ќ', 'к'), 'ѝ', 'и'), 'ў', 'у')) VIRTUAL,
  "method_key" TEXT GENERATED ALWAYS AS ("method_base7" || char(1) || "method_case12") STORED
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "methods_methodsindex" ON "methods" ("method_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "periodtable" (
  "id" INTEGER PRIMARY KEY,
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 periodtable.period" CHECK(instr("period", char(0)) = 0 AND NOT "period" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 periodtable.period" CHECK(length("period") <= 25) CONSTRAINT "3314 periodtable.period" CHECK(trim("period", char(32, 9, 10, 13, 160)) <> ''),
  "days" NUMERIC CONSTRAINT "3422 periodtable.days" CHECK("days" IS NULL OR (typeof("days") IN ('integer', 'real') AND abs("days") <= 1.7976931348623157e308))
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "periodtable_periodindex" ON "periodtable" ("period" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "itemtable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.item" CHECK(length("item") <= 30) CONSTRAINT "3314 itemtable.item" CHECK(trim("item", char(32, 9, 10, 13, 160)) <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.description" CHECK(instr("description", char(0)) = 0 AND NOT "description" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.description" CHECK(length("description") <= 50),
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.group" CHECK(instr("group", char(0)) = 0 AND NOT "group" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.group" CHECK(length("group") <= 15),
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.location" CHECK(instr("location", char(0)) = 0 AND NOT "location" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.location" CHECK(length("location") <= 25),
  "datepurchased" TEXT COLLATE BINARY CONSTRAINT "3421 itemtable.datepurchased" CHECK("datepurchased" IS NULL OR ("datepurchased" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("datepurchased", '+0 days') IS "datepurchased" AND "datepurchased" >= '0100-01-01')),
  "serialno" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.serialno" CHECK(instr("serialno", char(0)) = 0 AND NOT "serialno" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.serialno" CHECK(length("serialno") <= 30),
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.department" CHECK(instr("department", char(0)) = 0 AND NOT "department" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.department" CHECK(length("department") <= 25),
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.status" CHECK(length("status") <= 25),
  "supplier" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.supplier" CHECK(instr("supplier", char(0)) = 0 AND NOT "supplier" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "user1" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.user1" CHECK(instr("user1", char(0)) = 0 AND NOT "user1" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.user1" CHECK(length("user1") <= 25),
  "user2" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.user2" CHECK(instr("user2", char(0)) = 0 AND NOT "user2" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.user2" CHECK(length("user2") <= 25),
  "memo" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.memo" CHECK(instr("memo", char(0)) = 0 AND NOT "memo" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "item_case1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(lower("item"), 'À', 'à'), 'Á', 'á'), 'Â', 'â'), 'Ã', 'ã'), 'Ä', 'ä'), 'Å', 'å'), 'Æ', 'æ'), 'Ç', 'ç'), 'È', 'è'), 'É', 'é'), 'Ê', 'ê'), 'Ë', 'ë'), 'Ì', 'ì'), 'Í', 'í'), 'Î', 'î'), 'Ï', 'ï')) VIRTUAL,
  "item_case2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case1", 'Ð', 'ð'), 'Ñ', 'ñ'), 'Ò', 'ò'), 'Ó', 'ó'), 'Ô', 'ô'), 'Õ', 'õ'), 'Ö', 'ö'), 'Ø', 'ø'), 'Ù', 'ù'), 'Ú', 'ú'), 'Û', 'û'), 'Ü', 'ü'), 'Ý', 'ý'), 'Þ', 'þ'), 'Ā', 'ā'), 'Ă', 'ă')) VIRTUAL,
  "item_case3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case2", 'Ą', 'ą'), 'Ć', 'ć'), 'Ĉ', 'ĉ'), 'Ċ', 'ċ'), 'Č', 'č'), 'Ď', 'ď'), 'Đ', 'đ'), 'Ē', 'ē'), 'Ĕ', 'ĕ'), 'Ė', 'ė'), 'Ę', 'ę'), 'Ě', 'ě'), 'Ĝ', 'ĝ'), 'Ğ', 'ğ'), 'Ġ', 'ġ'), 'Ģ', 'ģ')) VIRTUAL,
  "item_case4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case3", 'Ĥ', 'ĥ'), 'Ħ', 'ħ'), 'Ĩ', 'ĩ'), 'Ī', 'ī'), 'Ĭ', 'ĭ'), 'Į', 'į'), 'Ĳ', 'ĳ'), 'Ĵ', 'ĵ'), 'Ķ', 'ķ'), 'Ĺ', 'ĺ'), 'Ļ', 'ļ'), 'Ľ', 'ľ'), 'Ŀ', 'ŀ'), 'Ł', 'ł'), 'Ń', 'ń'), 'Ņ', 'ņ')) VIRTUAL,
  "item_case5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case4", 'Ň', 'ň'), 'Ŋ', 'ŋ'), 'Ō', 'ō'), 'Ŏ', 'ŏ'), 'Ő', 'ő'), 'Œ', 'œ'), 'Ŕ', 'ŕ'), 'Ŗ', 'ŗ'), 'Ř', 'ř'), 'Ś', 'ś'), 'Ŝ', 'ŝ'), 'Ş', 'ş'), 'Š', 'š'), 'Ţ', 'ţ'), 'Ť', 'ť'), 'Ŧ', 'ŧ')) VIRTUAL,
  "item_case6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case5", 'Ũ', 'ũ'), 'Ū', 'ū'), 'Ŭ', 'ŭ'), 'Ů', 'ů'), 'Ű', 'ű'), 'Ų', 'ų'), 'Ŵ', 'ŵ'), 'Ŷ', 'ŷ'), 'Ÿ', 'ÿ'), 'Ź', 'ź'), 'Ż', 'ż'), 'Ž', 'ž'), 'Ά', 'ά'), 'Έ', 'έ'), 'Ή', 'ή'), 'Ί', 'ί')) VIRTUAL,
  "item_case7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case6", 'Ό', 'ό'), 'Ύ', 'ύ'), 'Ώ', 'ώ'), 'Α', 'α'), 'Β', 'β'), 'Γ', 'γ'), 'Δ', 'δ'), 'Ε', 'ε'), 'Ζ', 'ζ'), 'Η', 'η'), 'Θ', 'θ'), 'Ι', 'ι'), 'Κ', 'κ'), 'Λ', 'λ'), 'Μ', 'μ'), 'Ν', 'ν')) VIRTUAL,
  "item_case8" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case7", 'Ξ', 'ξ'), 'Ο', 'ο'), 'Π', 'π'), 'Ρ', 'ρ'), 'Σ', 'σ'), 'Τ', 'τ'), 'Υ', 'υ'), 'Φ', 'φ'), 'Χ', 'χ'), 'Ψ', 'ψ'), 'Ω', 'ω'), 'Ϊ', 'ϊ'), 'Ϋ', 'ϋ'), 'Ѐ', 'ѐ'), 'Ё', 'ё'), 'Ђ', 'ђ')) VIRTUAL,
  "item_case9" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case8", 'Ѓ', 'ѓ'), 'Є', 'є'), 'Ѕ', 'ѕ'), 'І', 'і'), 'Ї', 'ї'), 'Ј', 'ј'), 'Љ', 'љ'), 'Њ', 'њ'), 'Ћ', 'ћ'), 'Ќ', 'ќ'), 'Ѝ', 'ѝ'), 'Ў', 'ў'), 'Џ', 'џ'), 'А', 'а'), 'Б', 'б'), 'В', 'в')) VIRTUAL,
  "item_case10" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case9", 'Г', 'г'), 'Д', 'д'), 'Е', 'е'), 'Ж', 'ж'), 'З', 'з'), 'И', 'и'), 'Й', 'й'), 'К', 'к'), 'Л', 'л'), 'М', 'м'), 'Н', 'н'), 'О', 'о'), 'П', 'п'), 'Р', 'р'), 'С', 'с'), 'Т', 'т')) VIRTUAL,
  "item_case11" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case10", 'У', 'у'), 'Ф', 'ф'), 'Х', 'х'), 'Ц', 'ц'), 'Ч', 'ч'), 'Ш', 'ш'), 'Щ', 'щ'), 'Ъ', 'ъ'), 'Ы', 'ы'), 'Ь', 'ь'), 'Э', 'э'), 'Ю', 'ю'), 'Я', 'я'), 'Ґ', 'ґ'), 'ẞ', 'ß'), 'İ', 'i')) VIRTUAL,
  "item_case12" TEXT GENERATED ALWAYS AS (replace("item_case11", 'ς', 'σ')) VIRTUAL,
  "item_base1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case12", 'ß', 'ss'), 'à', 'a'), 'á', 'a'), 'â', 'a'), 'ã', 'a'), 'ä', 'a'), 'å', 'a'), 'æ', 'ae'), 'ç', 'c'), 'è', 'e'), 'é', 'e'), 'ê', 'e'), 'ë', 'e'), 'ì', 'i'), 'í', 'i'), 'î', 'i')) VIRTUAL,
  "item_base2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base1", 'ï', 'i'), 'ñ', 'n'), 'ò', 'o'), 'ó', 'o'), 'ô', 'o'), 'õ', 'o'), 'ö', 'o'), 'ø', 'o'), 'ù', 'u'), 'ú', 'u'), 'û', 'u'), 'ü', 'u'), 'ý', 'y'), 'ÿ', 'y'), 'ā', 'a'), 'ă', 'a')) VIRTUAL,
  "item_base3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base2", 'ą', 'a'), 'ć', 'c'), 'ĉ', 'c'), 'ċ', 'c'), 'č', 'c'), 'ď', 'd'), 'đ', 'd'), 'ē', 'e'), 'ĕ', 'e'), 'ė', 'e'), 'ę', 'e'), 'ě', 'e'), 'ĝ', 'g'), 'ğ', 'g'), 'ġ', 'g'), 'ģ', 'g')) VIRTUAL,
  "item_base4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base3", 'ĥ', 'h'), 'ħ', 'h'), 'ĩ', 'i'), 'ī', 'i'), 'ĭ', 'i'), 'į', 'i'), 'ı', 'i'), 'ĳ', 'ij'), 'ĵ', 'j'), 'ķ', 'k'), 'ĺ', 'l'), 'ļ', 'l'), 'ľ', 'l'), 'ŀ', 'l'), 'ł', 'l'), 'ń', 'n')) VIRTUAL,
  "item_base5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base4", 'ņ', 'n'), 'ň', 'n'), 'ō', 'o'), 'ŏ', 'o'), 'ő', 'o'), 'œ', 'oe'), 'ŕ', 'r'), 'ŗ', 'r'), 'ř', 'r'), 'ś', 's'), 'ŝ', 's'), 'ş', 's'), 'š', 's'), 'ţ', 't'), 'ť', 't'), 'ŧ', 't')) VIRTUAL,
  "item_base6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base5", 'ũ', 'u'), 'ū', 'u'), 'ŭ', 'u'), 'ů', 'u'), 'ű', 'u'), 'ų', 'u'), 'ŵ', 'w'), 'ŷ', 'y'), 'ź', 'z'), 'ż', 'z'), 'ž', 'z'), 'ά', 'α'), 'έ', 'ε'), 'ή', 'η'), 'ί', 'ι'), 'ΐ', 'ι')) VIRTUAL,
  "item_base7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base6", 'ΰ', 'υ'), 'ϊ', 'ι'), 'ϋ', 'υ'), 'ό', 'ο'), 'ύ', 'υ'), 'ώ', 'ω'), 'ѐ', 'е'), 'ё', 'е'), 'ѓ', 'г'), 'ќ', 'к'), 'ѝ', 'и'), 'ў', 'у')) VIRTUAL,
  "item_key" TEXT GENERATED ALWAYS AS ("item_base7" || char(1) || "item_case12") STORED
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "itemtable_itemindex" ON "itemtable" ("item_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_groupindex" ON "itemtable" ("group" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_locationindex" ON "itemtable" ("location" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_departmentindex" ON "itemtable" ("department" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user1index" ON "itemtable" ("user1" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user2index" ON "itemtable" ("user2" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "ostreltable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.actionreqd" CHECK(instr("actionreqd", char(0)) = 0 AND NOT "actionreqd" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.actionreqd" CHECK(length("actionreqd") <= 50),
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.method" CHECK(instr("method", char(0)) = 0 AND NOT "method" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.method" CHECK(length("method") <= 50),
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.period" CHECK(instr("period", char(0)) = 0 AND NOT "period" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.period" CHECK(length("period") <= 25),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.operative" CHECK(length("operative") <= 30),
  "lastdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.lastdate" CHECK("lastdate" IS NULL OR ("lastdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("lastdate", '+0 days') IS "lastdate" AND "lastdate" >= '0100-01-01')),
  "nextdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.nextdate" CHECK("nextdate" IS NULL OR ("nextdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("nextdate", '+0 days') IS "nextdate" AND "nextdate" >= '0100-01-01')),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.results" CHECK(instr("results", char(0)) = 0 AND NOT "results" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.notes" CHECK(instr("notes", char(0)) = 0 AND NOT "notes" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.notes" CHECK(length("notes") <= 100),
  "opertemp" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.opertemp" CHECK(instr("opertemp", char(0)) = 0 AND NOT "opertemp" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.opertemp" CHECK(length("opertemp") <= 30),
  "comments" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.comments" CHECK(instr("comments", char(0)) = 0 AND NOT "comments" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42))
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_itemindex" ON "ostreltable" ("item" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_actionindex" ON "ostreltable" ("actionreqd" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_operativeindex" ON "ostreltable" ("operative" COLLATE NOCASE ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE TABLE "historytable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.actionreqd" CHECK(instr("actionreqd", char(0)) = 0 AND NOT "actionreqd" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.actionreqd" CHECK(length("actionreqd") <= 50),
  "date" TEXT COLLATE BINARY CONSTRAINT "3421 historytable.date" CHECK("date" IS NULL OR ("date" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("date", '+0 days') IS "date" AND "date" >= '0100-01-01')),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.operative" CHECK(length("operative") <= 30),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.results" CHECK(instr("results", char(0)) = 0 AND NOT "results" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.notes" CHECK(instr("notes", char(0)) = 0 AND NOT "notes" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.notes" CHECK(length("notes") <= 100)
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_nextdateindex" ON "ostreltable" ("nextdate" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "historytable_itemindex" ON "historytable" ("item" COLLATE NOCASE ASC, "actionreqd" COLLATE NOCASE ASC))ddl"),
    };
}

// Version 2: the tables and indexes of version 3, without the note of rows whose keys another
// program left stale.
QStringList version2() {
    // The generated keys of methods.method and itemtable.item stay as in version 1. The other
    // indexed text fields now have a key column too, such as group_key, but a plain one: the
    // engine does not fill it, so whoever writes the row must. It is null in a row inserted
    // without it. The indexes on plain keys are not unique, so equal and null keys are accepted.
    // Fields without an index, such as ostreltable.method, have no key, and statustable has
    // neither. The index on nextdate needs none: year, month, day at fixed width sort as text in
    // the order of time.
    return {
        QStringLiteral(R"ddl(CREATE TABLE "grouptable" (
  "id" INTEGER PRIMARY KEY,
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 grouptable.group" CHECK(instr("group", char(0)) = 0 AND NOT "group" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 grouptable.group" CHECK(length("group") <= 15) CONSTRAINT "3314 grouptable.group" CHECK(trim("group", char(32, 9, 10, 13, 160)) <> ''),
  "group_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "grouptable_groupindex" ON "grouptable" ("group_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "locationtable" (
  "id" INTEGER PRIMARY KEY,
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.location" CHECK(instr("location", char(0)) = 0 AND NOT "location" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.location" CHECK(length("location") <= 25) CONSTRAINT "3314 locationtable.location" CHECK(trim("location", char(32, 9, 10, 13, 160)) <> ''),
  "locdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.locdesc" CHECK(instr("locdesc", char(0)) = 0 AND NOT "locdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.locdesc" CHECK(length("locdesc") <= 255),
  "location_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "locationtable_locationindex" ON "locationtable" ("location_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "departmenttable" (
  "id" INTEGER PRIMARY KEY,
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.department" CHECK(instr("department", char(0)) = 0 AND NOT "department" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.department" CHECK(length("department") <= 25) CONSTRAINT "3314 departmenttable.department" CHECK(trim("department", char(32, 9, 10, 13, 160)) <> ''),
  "depdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.depdesc" CHECK(instr("depdesc", char(0)) = 0 AND NOT "depdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.depdesc" CHECK(length("depdesc") <= 255),
  "department_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "departmenttable_departmentindex" ON "departmenttable" ("department_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "statustable" (
  "id" INTEGER PRIMARY KEY,
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 statustable.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 statustable.status" CHECK(length("status") <= 25) CONSTRAINT "3314 statustable.status" CHECK(trim("status", char(32, 9, 10, 13, 160)) <> '')
))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "actiontable" (
  "id" INTEGER PRIMARY KEY,
  "action" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 actiontable.action" CHECK(instr("action", char(0)) = 0 AND NOT "action" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 actiontable.action" CHECK(length("action") <= 50),
  "action_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "actiontable_actionindex" ON "actiontable" ("action_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "operativetable" (
  "id" INTEGER PRIMARY KEY,
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.operative" CHECK(length("operative") <= 30) CONSTRAINT "3314 operativetable.operative" CHECK(trim("operative", char(32, 9, 10, 13, 160)) <> ''),
  "details" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.details" CHECK(instr("details", char(0)) = 0 AND NOT "details" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.details" CHECK(length("details") <= 255),
  "operative_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "operativetable_operativeindex" ON "operativetable" ("operative_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "methods" (
  "id" INTEGER PRIMARY KEY,
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.method" CHECK(instr("method", char(0)) = 0 AND NOT "method" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methods.method" CHECK(length("method") <= 50) CONSTRAINT "3314 methods.method" CHECK(trim("method", char(32, 9, 10, 13, 160)) <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.description" CHECK(instr("description", char(0)) = 0 AND NOT "description" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "method_case1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(lower("method"), 'À', 'à'), 'Á', 'á'), 'Â', 'â'), 'Ã', 'ã'), 'Ä', 'ä'), 'Å', 'å'), 'Æ', 'æ'), 'Ç', 'ç'), 'È', 'è'), 'É', 'é'), 'Ê', 'ê'), 'Ë', 'ë'), 'Ì', 'ì'), 'Í', 'í'), 'Î', 'î'), 'Ï', 'ï')) VIRTUAL,
  "method_case2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case1", 'Ð', 'ð'), 'Ñ', 'ñ'), 'Ò', 'ò'), 'Ó', 'ó'), 'Ô', 'ô'), 'Õ', 'õ'), 'Ö', 'ö'), 'Ø', 'ø'), 'Ù', 'ù'), 'Ú', 'ú'), 'Û', 'û'), 'Ü', 'ü'), 'Ý', 'ý'), 'Þ', 'þ'), 'Ā', 'ā'), 'Ă', 'ă')) VIRTUAL,
  "method_case3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case2", 'Ą', 'ą'), 'Ć', 'ć'), 'Ĉ', 'ĉ'), 'Ċ', 'ċ'), 'Č', 'č'), 'Ď', 'ď'), 'Đ', 'đ'), 'Ē', 'ē'), 'Ĕ', 'ĕ'), 'Ė', 'ė'), 'Ę', 'ę'), 'Ě', 'ě'), 'Ĝ', 'ĝ'), 'Ğ', 'ğ'), 'Ġ', 'ġ'), 'Ģ', 'ģ')) VIRTUAL,
  "method_case4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case3", 'Ĥ', 'ĥ'), 'Ħ', 'ħ'), 'Ĩ', 'ĩ'), 'Ī', 'ī'), 'Ĭ', 'ĭ'), 'Į', 'į'), 'Ĳ', 'ĳ'), 'Ĵ', 'ĵ'), 'Ķ', 'ķ'), 'Ĺ', 'ĺ'), 'Ļ', 'ļ'), 'Ľ', 'ľ'), 'Ŀ', 'ŀ'), 'Ł', 'ł'), 'Ń', 'ń'), 'Ņ', 'ņ')) VIRTUAL,
  "method_case5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case4", 'Ň', 'ň'), 'Ŋ', 'ŋ'), 'Ō', 'ō'), 'Ŏ', 'ŏ'), 'Ő', 'ő'), 'Œ', 'œ'), 'Ŕ', 'ŕ'), 'Ŗ', 'ŗ'), 'Ř', 'ř'), 'Ś', 'ś'), 'Ŝ', 'ŝ'), 'Ş', 'ş'), 'Š', 'š'), 'Ţ', 'ţ'), 'Ť', 'ť'), 'Ŧ', 'ŧ')) VIRTUAL,
  "method_case6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case5", 'Ũ', 'ũ'), 'Ū', 'ū'), 'Ŭ', 'ŭ'), 'Ů', 'ů'), 'Ű', 'ű'), 'Ų', 'ų'), 'Ŵ', 'ŵ'), 'Ŷ', 'ŷ'), 'Ÿ', 'ÿ'), 'Ź', 'ź'), 'Ż', 'ż'), 'Ž', 'ž'), 'Ά', 'ά'), 'Έ', 'έ'), 'Ή', 'ή'), 'Ί', 'ί')) VIRTUAL,
  "method_case7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case6", 'Ό', 'ό'), 'Ύ', 'ύ'), 'Ώ', 'ώ'), 'Α', 'α'), 'Β', 'β'), 'Γ', 'γ'), 'Δ', 'δ'), 'Ε', 'ε'), 'Ζ', 'ζ'), 'Η', 'η'), 'Θ', 'θ'), 'Ι', 'ι'), 'Κ', 'κ'), 'Λ', 'λ'), 'Μ', 'μ'), 'Ν', 'ν')) VIRTUAL,
  "method_case8" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case7", 'Ξ', 'ξ'), 'Ο', 'ο'), 'Π', 'π'), 'Ρ', 'ρ'), 'Σ', 'σ'), 'Τ', 'τ'), 'Υ', 'υ'), 'Φ', 'φ'), 'Χ', 'χ'), 'Ψ', 'ψ'), 'Ω', 'ω'), 'Ϊ', 'ϊ'), 'Ϋ', 'ϋ'), 'Ѐ', 'ѐ'), 'Ё', 'ё'), 'Ђ', 'ђ')) VIRTUAL,
  "method_case9" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case8", 'Ѓ', 'ѓ'), 'Є', 'є'), 'Ѕ', 'ѕ'), 'І', 'і'), 'Ї', 'ї'), 'Ј', 'ј'), 'Љ', 'љ'), 'Њ', 'њ'), 'Ћ', 'ћ'), 'Ќ', 'ќ'), 'Ѝ', 'ѝ'), 'Ў', 'ў'), 'Џ', 'џ'), 'А', 'а'), 'Б', 'б'), 'В', 'в')) VIRTUAL,
  "method_case10" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case9", 'Г', 'г'), 'Д', 'д'), 'Е', 'е'), 'Ж', 'ж'), 'З', 'з'), 'И', 'и'), 'Й', 'й'), 'К', 'к'), 'Л', 'л'), 'М', 'м'), 'Н', 'н'), 'О', 'о'), 'П', 'п'), 'Р', 'р'), 'С', 'с'), 'Т', 'т')) VIRTUAL,
  "method_case11" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case10", 'У', 'у'), 'Ф', 'ф'), 'Х', 'х'), 'Ц', 'ц'), 'Ч', 'ч'), 'Ш', 'ш'), 'Щ', 'щ'), 'Ъ', 'ъ'), 'Ы', 'ы'), 'Ь', 'ь'), 'Э', 'э'), 'Ю', 'ю'), 'Я', 'я'), 'Ґ', 'ґ'), 'ẞ', 'ß'), 'İ', 'i')) VIRTUAL,
  "method_case12" TEXT GENERATED ALWAYS AS (replace("method_case11", 'ς', 'σ')) VIRTUAL,
  "method_base1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_case12", 'ß', 'ss'), 'à', 'a'), 'á', 'a'), 'â', 'a'), 'ã', 'a'), 'ä', 'a'), 'å', 'a'), 'æ', 'ae'), 'ç', 'c'), 'è', 'e'), 'é', 'e'), 'ê', 'e'), 'ë', 'e'), 'ì', 'i'), 'í', 'i'), 'î', 'i')) VIRTUAL,
  "method_base2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base1", 'ï', 'i'), 'ñ', 'n'), 'ò', 'o'), 'ó', 'o'), 'ô', 'o'), 'õ', 'o'), 'ö', 'o'), 'ø', 'o'), 'ù', 'u'), 'ú', 'u'), 'û', 'u'), 'ü', 'u'), 'ý', 'y'), 'ÿ', 'y'), 'ā', 'a'), 'ă', 'a')) VIRTUAL,
  "method_base3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base2", 'ą', 'a'), 'ć', 'c'), 'ĉ', 'c'), 'ċ', 'c'), 'č', 'c'), 'ď', 'd'), 'đ', 'd'), 'ē', 'e'), 'ĕ', 'e'), 'ė', 'e'), 'ę', 'e'), 'ě', 'e'), 'ĝ', 'g'), 'ğ', 'g'), 'ġ', 'g'), 'ģ', 'g')) VIRTUAL,
  "method_base4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base3", 'ĥ', 'h'), 'ħ', 'h'), 'ĩ', 'i'), 'ī', 'i'), 'ĭ', 'i'), 'į', 'i'), 'ı', 'i'), 'ĳ', 'ij'), 'ĵ', 'j'), 'ķ', 'k'), 'ĺ', 'l'), 'ļ', 'l'), 'ľ', 'l'), 'ŀ', 'l'), 'ł', 'l'), 'ń', 'n')) VIRTUAL,
  "method_base5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base4", 'ņ', 'n'), 'ň', 'n'), 'ō', 'o'), 'ŏ', 'o'), 'ő', 'o'), 'œ', 'oe'), 'ŕ', 'r'), 'ŗ', 'r'), 'ř', 'r'), 'ś', 's'), 'ŝ', 's'), 'ş', 's'), 'š', 's'), 'ţ', 't'), 'ť', 't'), 'ŧ', 't')) VIRTUAL,
  "method_base6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base5", 'ũ', 'u'), 'ū', 'u'), 'ŭ', 'u'), 'ů', 'u'), 'ű', 'u'), 'ų', 'u'), 'ŵ', 'w'), 'ŷ', 'y'), 'ź', 'z'), 'ż', 'z'), 'ž', 'z'), 'ά', 'α'), 'έ', 'ε'), 'ή', 'η'), 'ί', 'ι'), 'ΐ', 'ι')) VIRTUAL,
  "method_base7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("method_base6", 'ΰ', 'υ'), 'ϊ', 'ι'), 'ϋ', 'υ'), 'ό', 'ο'), 'ύ', 'υ'), 'ώ', 'ω'), 'ѐ', 'е'), 'ё', 'е'), 'ѓ', 'г'), 'ќ', 'к'), 'ѝ', 'и'), 'ў', 'у')) VIRTUAL,
  "method_key" TEXT GENERATED ALWAYS AS ("method_base7" || char(1) || "method_case12") STORED
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "methods_methodsindex" ON "methods" ("method_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "periodtable" (
  "id" INTEGER PRIMARY KEY,
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 periodtable.period" CHECK(instr("period", char(0)) = 0 AND NOT "period" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 periodtable.period" CHECK(length("period") <= 25) CONSTRAINT "3314 periodtable.period" CHECK(trim("period", char(32, 9, 10, 13, 160)) <> ''),
  "days" NUMERIC CONSTRAINT "3422 periodtable.days" CHECK("days" IS NULL OR (typeof("days") IN ('integer', 'real') AND abs("days") <= 1.7976931348623157e308)),
  "period_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "periodtable_periodindex" ON "periodtable" ("period_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "itemtable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.item" CHECK(length("item") <= 30) CONSTRAINT "3314 itemtable.item" CHECK(trim("item", char(32, 9, 10, 13, 160)) <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.description" CHECK(instr("description", char(0)) = 0 AND NOT "description" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.description" CHECK(length("description") <= 50),
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.group" CHECK(instr("group", char(0)) = 0 AND NOT "group" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.group" CHECK(length("group") <= 15),
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.location" CHECK(instr("location", char(0)) = 0 AND NOT "location" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.location" CHECK(length("location") <= 25),
  "datepurchased" TEXT COLLATE BINARY CONSTRAINT "3421 itemtable.datepurchased" CHECK("datepurchased" IS NULL OR ("datepurchased" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("datepurchased", '+0 days') IS "datepurchased" AND "datepurchased" >= '0100-01-01')),
  "serialno" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.serialno" CHECK(instr("serialno", char(0)) = 0 AND NOT "serialno" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.serialno" CHECK(length("serialno") <= 30),
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.department" CHECK(instr("department", char(0)) = 0 AND NOT "department" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.department" CHECK(length("department") <= 25),
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.status" CHECK(length("status") <= 25),
  "supplier" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.supplier" CHECK(instr("supplier", char(0)) = 0 AND NOT "supplier" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "user1" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.user1" CHECK(instr("user1", char(0)) = 0 AND NOT "user1" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.user1" CHECK(length("user1") <= 25),
  "user2" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.user2" CHECK(instr("user2", char(0)) = 0 AND NOT "user2" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 itemtable.user2" CHECK(length("user2") <= 25),
  "memo" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 itemtable.memo" CHECK(instr("memo", char(0)) = 0 AND NOT "memo" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "group_key" TEXT,
  "location_key" TEXT,
  "department_key" TEXT,
  "user1_key" TEXT,
  "user2_key" TEXT,
  "item_case1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(lower("item"), 'À', 'à'), 'Á', 'á'), 'Â', 'â'), 'Ã', 'ã'), 'Ä', 'ä'), 'Å', 'å'), 'Æ', 'æ'), 'Ç', 'ç'), 'È', 'è'), 'É', 'é'), 'Ê', 'ê'), 'Ë', 'ë'), 'Ì', 'ì'), 'Í', 'í'), 'Î', 'î'), 'Ï', 'ï')) VIRTUAL,
  "item_case2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case1", 'Ð', 'ð'), 'Ñ', 'ñ'), 'Ò', 'ò'), 'Ó', 'ó'), 'Ô', 'ô'), 'Õ', 'õ'), 'Ö', 'ö'), 'Ø', 'ø'), 'Ù', 'ù'), 'Ú', 'ú'), 'Û', 'û'), 'Ü', 'ü'), 'Ý', 'ý'), 'Þ', 'þ'), 'Ā', 'ā'), 'Ă', 'ă')) VIRTUAL,
  "item_case3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case2", 'Ą', 'ą'), 'Ć', 'ć'), 'Ĉ', 'ĉ'), 'Ċ', 'ċ'), 'Č', 'č'), 'Ď', 'ď'), 'Đ', 'đ'), 'Ē', 'ē'), 'Ĕ', 'ĕ'), 'Ė', 'ė'), 'Ę', 'ę'), 'Ě', 'ě'), 'Ĝ', 'ĝ'), 'Ğ', 'ğ'), 'Ġ', 'ġ'), 'Ģ', 'ģ')) VIRTUAL,
  "item_case4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case3", 'Ĥ', 'ĥ'), 'Ħ', 'ħ'), 'Ĩ', 'ĩ'), 'Ī', 'ī'), 'Ĭ', 'ĭ'), 'Į', 'į'), 'Ĳ', 'ĳ'), 'Ĵ', 'ĵ'), 'Ķ', 'ķ'), 'Ĺ', 'ĺ'), 'Ļ', 'ļ'), 'Ľ', 'ľ'), 'Ŀ', 'ŀ'), 'Ł', 'ł'), 'Ń', 'ń'), 'Ņ', 'ņ')) VIRTUAL,
  "item_case5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case4", 'Ň', 'ň'), 'Ŋ', 'ŋ'), 'Ō', 'ō'), 'Ŏ', 'ŏ'), 'Ő', 'ő'), 'Œ', 'œ'), 'Ŕ', 'ŕ'), 'Ŗ', 'ŗ'), 'Ř', 'ř'), 'Ś', 'ś'), 'Ŝ', 'ŝ'), 'Ş', 'ş'), 'Š', 'š'), 'Ţ', 'ţ'), 'Ť', 'ť'), 'Ŧ', 'ŧ')) VIRTUAL,
  "item_case6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case5", 'Ũ', 'ũ'), 'Ū', 'ū'), 'Ŭ', 'ŭ'), 'Ů', 'ů'), 'Ű', 'ű'), 'Ų', 'ų'), 'Ŵ', 'ŵ'), 'Ŷ', 'ŷ'), 'Ÿ', 'ÿ'), 'Ź', 'ź'), 'Ż', 'ż'), 'Ž', 'ž'), 'Ά', 'ά'), 'Έ', 'έ'), 'Ή', 'ή'), 'Ί', 'ί')) VIRTUAL,
  "item_case7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case6", 'Ό', 'ό'), 'Ύ', 'ύ'), 'Ώ', 'ώ'), 'Α', 'α'), 'Β', 'β'), 'Γ', 'γ'), 'Δ', 'δ'), 'Ε', 'ε'), 'Ζ', 'ζ'), 'Η', 'η'), 'Θ', 'θ'), 'Ι', 'ι'), 'Κ', 'κ'), 'Λ', 'λ'), 'Μ', 'μ'), 'Ν', 'ν')) VIRTUAL,
  "item_case8" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case7", 'Ξ', 'ξ'), 'Ο', 'ο'), 'Π', 'π'), 'Ρ', 'ρ'), 'Σ', 'σ'), 'Τ', 'τ'), 'Υ', 'υ'), 'Φ', 'φ'), 'Χ', 'χ'), 'Ψ', 'ψ'), 'Ω', 'ω'), 'Ϊ', 'ϊ'), 'Ϋ', 'ϋ'), 'Ѐ', 'ѐ'), 'Ё', 'ё'), 'Ђ', 'ђ')) VIRTUAL,
  "item_case9" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case8", 'Ѓ', 'ѓ'), 'Є', 'є'), 'Ѕ', 'ѕ'), 'І', 'і'), 'Ї', 'ї'), 'Ј', 'ј'), 'Љ', 'љ'), 'Њ', 'њ'), 'Ћ', 'ћ'), 'Ќ', 'ќ'), 'Ѝ', 'ѝ'), 'Ў', 'ў'), 'Џ', 'џ'), 'А', 'а'), 'Б', 'б'), 'В', 'в')) VIRTUAL,
  "item_case10" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case9", 'Г', 'г'), 'Д', 'д'), 'Е', 'е'), 'Ж', 'ж'), 'З', 'з'), 'И', 'и'), 'Й', 'й'), 'К', 'к'), 'Л', 'л'), 'М', 'м'), 'Н', 'н'), 'О', 'о'), 'П', 'п'), 'Р', 'р'), 'С', 'с'), 'Т', 'т')) VIRTUAL,
  "item_case11" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case10", 'У', 'у'), 'Ф', 'ф'), 'Х', 'х'), 'Ц', 'ц'), 'Ч', 'ч'), 'Ш', 'ш'), 'Щ', 'щ'), 'Ъ', 'ъ'), 'Ы', 'ы'), 'Ь', 'ь'), 'Э', 'э'), 'Ю', 'ю'), 'Я', 'я'), 'Ґ', 'ґ'), 'ẞ', 'ß'), 'İ', 'i')) VIRTUAL,
  "item_case12" TEXT GENERATED ALWAYS AS (replace("item_case11", 'ς', 'σ')) VIRTUAL,
  "item_base1" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_case12", 'ß', 'ss'), 'à', 'a'), 'á', 'a'), 'â', 'a'), 'ã', 'a'), 'ä', 'a'), 'å', 'a'), 'æ', 'ae'), 'ç', 'c'), 'è', 'e'), 'é', 'e'), 'ê', 'e'), 'ë', 'e'), 'ì', 'i'), 'í', 'i'), 'î', 'i')) VIRTUAL,
  "item_base2" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base1", 'ï', 'i'), 'ñ', 'n'), 'ò', 'o'), 'ó', 'o'), 'ô', 'o'), 'õ', 'o'), 'ö', 'o'), 'ø', 'o'), 'ù', 'u'), 'ú', 'u'), 'û', 'u'), 'ü', 'u'), 'ý', 'y'), 'ÿ', 'y'), 'ā', 'a'), 'ă', 'a')) VIRTUAL,
  "item_base3" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base2", 'ą', 'a'), 'ć', 'c'), 'ĉ', 'c'), 'ċ', 'c'), 'č', 'c'), 'ď', 'd'), 'đ', 'd'), 'ē', 'e'), 'ĕ', 'e'), 'ė', 'e'), 'ę', 'e'), 'ě', 'e'), 'ĝ', 'g'), 'ğ', 'g'), 'ġ', 'g'), 'ģ', 'g')) VIRTUAL,
  "item_base4" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base3", 'ĥ', 'h'), 'ħ', 'h'), 'ĩ', 'i'), 'ī', 'i'), 'ĭ', 'i'), 'į', 'i'), 'ı', 'i'), 'ĳ', 'ij'), 'ĵ', 'j'), 'ķ', 'k'), 'ĺ', 'l'), 'ļ', 'l'), 'ľ', 'l'), 'ŀ', 'l'), 'ł', 'l'), 'ń', 'n')) VIRTUAL,
  "item_base5" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base4", 'ņ', 'n'), 'ň', 'n'), 'ō', 'o'), 'ŏ', 'o'), 'ő', 'o'), 'œ', 'oe'), 'ŕ', 'r'), 'ŗ', 'r'), 'ř', 'r'), 'ś', 's'), 'ŝ', 's'), 'ş', 's'), 'š', 's'), 'ţ', 't'), 'ť', 't'), 'ŧ', 't')) VIRTUAL,
  "item_base6" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base5", 'ũ', 'u'), 'ū', 'u'), 'ŭ', 'u'), 'ů', 'u'), 'ű', 'u'), 'ų', 'u'), 'ŵ', 'w'), 'ŷ', 'y'), 'ź', 'z'), 'ż', 'z'), 'ž', 'z'), 'ά', 'α'), 'έ', 'ε'), 'ή', 'η'), 'ί', 'ι'), 'ΐ', 'ι')) VIRTUAL,
  "item_base7" TEXT GENERATED ALWAYS AS (replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("item_base6", 'ΰ', 'υ'), 'ϊ', 'ι'), 'ϋ', 'υ'), 'ό', 'ο'), 'ύ', 'υ'), 'ώ', 'ω'), 'ѐ', 'е'), 'ё', 'е'), 'ѓ', 'г'), 'ќ', 'к'), 'ѝ', 'и'), 'ў', 'у')) VIRTUAL,
  "item_key" TEXT GENERATED ALWAYS AS ("item_base7" || char(1) || "item_case12") STORED
))ddl"),
        QStringLiteral(
            R"ddl(CREATE UNIQUE INDEX "itemtable_itemindex" ON "itemtable" ("item_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_groupindex" ON "itemtable" ("group_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_locationindex" ON "itemtable" ("location_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_departmentindex" ON "itemtable" ("department_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user1index" ON "itemtable" ("user1_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "itemtable_user2index" ON "itemtable" ("user2_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "ostreltable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.actionreqd" CHECK(instr("actionreqd", char(0)) = 0 AND NOT "actionreqd" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.actionreqd" CHECK(length("actionreqd") <= 50),
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.method" CHECK(instr("method", char(0)) = 0 AND NOT "method" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.method" CHECK(length("method") <= 50),
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.period" CHECK(instr("period", char(0)) = 0 AND NOT "period" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.period" CHECK(length("period") <= 25),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.operative" CHECK(length("operative") <= 30),
  "lastdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.lastdate" CHECK("lastdate" IS NULL OR ("lastdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("lastdate", '+0 days') IS "lastdate" AND "lastdate" >= '0100-01-01')),
  "nextdate" TEXT COLLATE BINARY CONSTRAINT "3421 ostreltable.nextdate" CHECK("nextdate" IS NULL OR ("nextdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("nextdate", '+0 days') IS "nextdate" AND "nextdate" >= '0100-01-01')),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.results" CHECK(instr("results", char(0)) = 0 AND NOT "results" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.notes" CHECK(instr("notes", char(0)) = 0 AND NOT "notes" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.notes" CHECK(length("notes") <= 100),
  "opertemp" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.opertemp" CHECK(instr("opertemp", char(0)) = 0 AND NOT "opertemp" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 ostreltable.opertemp" CHECK(length("opertemp") <= 30),
  "comments" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 ostreltable.comments" CHECK(instr("comments", char(0)) = 0 AND NOT "comments" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "item_key" TEXT,
  "actionreqd_key" TEXT,
  "operative_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_itemindex" ON "ostreltable" ("item_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_actionindex" ON "ostreltable" ("actionreqd_key" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_operativeindex" ON "ostreltable" ("operative_key" ASC))ddl"),
        QStringLiteral(R"ddl(CREATE TABLE "historytable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.actionreqd" CHECK(instr("actionreqd", char(0)) = 0 AND NOT "actionreqd" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.actionreqd" CHECK(length("actionreqd") <= 50),
  "date" TEXT COLLATE BINARY CONSTRAINT "3421 historytable.date" CHECK("date" IS NULL OR ("date" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("date", '+0 days') IS "date" AND "date" >= '0100-01-01')),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.operative" CHECK(length("operative") <= 30),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.results" CHECK(instr("results", char(0)) = 0 AND NOT "results" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.notes" CHECK(instr("notes", char(0)) = 0 AND NOT "notes" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.notes" CHECK(length("notes") <= 100),
  "item_key" TEXT,
  "actionreqd_key" TEXT
))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "ostreltable_nextdateindex" ON "ostreltable" ("nextdate" ASC))ddl"),
        QStringLiteral(
            R"ddl(CREATE INDEX "historytable_itemindex" ON "historytable" ("item_key" ASC, "actionreqd_key" ASC))ddl"),
    };
}

// Version 3: version 2's tables and indexes with the note of rows whose keys another program
// left stale.
QStringList version3() {
    // Any change to version 2's list changes version 3 with it. The 29 statements taken from there
    // must come first, because SQLite refuses to create a trigger on a table that does not exist
    // yet; with the ten below the layout has 39.
    QStringList statements = version2();
    // A trigger makes a note when the text changed and its key did not; a program that writes both
    // in one UPDATE leaves none. If "group" goes from 'Lab' to 'Store' while "group_key" stays,
    // the row's id is entered under 'grouptable'. The tests use IS and IS NOT because a key may be
    // null, and null = null is not true in SQL. Where a table has several keys the tests are
    // joined by OR, so one update enters the row once, however many keys it left behind. Nothing
    // makes an entry unique: two such updates of a row enter it twice.
    statements
        << QStringList{
               QStringLiteral(R"ddl(CREATE TABLE "stalekeytable" (
  "tablename" TEXT NOT NULL,
  "id" INTEGER NOT NULL
))ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "grouptable_stalekeys" AFTER UPDATE OF "group" ON "grouptable" FOR EACH ROW WHEN (NEW."group" IS NOT OLD."group" AND NEW."group_key" IS OLD."group_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('grouptable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "locationtable_stalekeys" AFTER UPDATE OF "location" ON "locationtable" FOR EACH ROW WHEN (NEW."location" IS NOT OLD."location" AND NEW."location_key" IS OLD."location_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('locationtable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "departmenttable_stalekeys" AFTER UPDATE OF "department" ON "departmenttable" FOR EACH ROW WHEN (NEW."department" IS NOT OLD."department" AND NEW."department_key" IS OLD."department_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('departmenttable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "actiontable_stalekeys" AFTER UPDATE OF "action" ON "actiontable" FOR EACH ROW WHEN (NEW."action" IS NOT OLD."action" AND NEW."action_key" IS OLD."action_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('actiontable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "operativetable_stalekeys" AFTER UPDATE OF "operative" ON "operativetable" FOR EACH ROW WHEN (NEW."operative" IS NOT OLD."operative" AND NEW."operative_key" IS OLD."operative_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('operativetable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "periodtable_stalekeys" AFTER UPDATE OF "period" ON "periodtable" FOR EACH ROW WHEN (NEW."period" IS NOT OLD."period" AND NEW."period_key" IS OLD."period_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('periodtable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "itemtable_stalekeys" AFTER UPDATE OF "group", "location", "department", "user1", "user2" ON "itemtable" FOR EACH ROW WHEN (NEW."group" IS NOT OLD."group" AND NEW."group_key" IS OLD."group_key") OR (NEW."location" IS NOT OLD."location" AND NEW."location_key" IS OLD."location_key") OR (NEW."department" IS NOT OLD."department" AND NEW."department_key" IS OLD."department_key") OR (NEW."user1" IS NOT OLD."user1" AND NEW."user1_key" IS OLD."user1_key") OR (NEW."user2" IS NOT OLD."user2" AND NEW."user2_key" IS OLD."user2_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('itemtable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "ostreltable_stalekeys" AFTER UPDATE OF "item", "actionreqd", "operative" ON "ostreltable" FOR EACH ROW WHEN (NEW."item" IS NOT OLD."item" AND NEW."item_key" IS OLD."item_key") OR (NEW."actionreqd" IS NOT OLD."actionreqd" AND NEW."actionreqd_key" IS OLD."actionreqd_key") OR (NEW."operative" IS NOT OLD."operative" AND NEW."operative_key" IS OLD."operative_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('ostreltable', NEW."id"); END)ddl"),
               QStringLiteral(
                   R"ddl(CREATE TRIGGER "historytable_stalekeys" AFTER UPDATE OF "item", "actionreqd" ON "historytable" FOR EACH ROW WHEN (NEW."item" IS NOT OLD."item" AND NEW."item_key" IS OLD."item_key") OR (NEW."actionreqd" IS NOT OLD."actionreqd" AND NEW."actionreqd_key" IS OLD."actionreqd_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('historytable', NEW."id"); END)ddl"),
           };
    // Nine triggers serve the eleven tables. The only key in methods is generated, so it follows
    // its text by itself, and statustable has no key at all. The trigger of itemtable leaves out
    // "item" for the same reason as methods, though in ostreltable and historytable "item" is
    // watched, since its key there is a plain column. Inserts are not noted: a row put in without
    // its key shows it by the null.
    return statements;
}

// Version 4, the layout before the reasons given for changes and the trail's index by time, is
// kept as it was written: the statements of that version's own file, each ended by ";\n".
QStringList version4() {
    // A path that begins with ":/" is read from the Qt resources built into the program, not from
    // the disk. The resource has to be registered before version 4 is first asked for, since
    // statements() keeps the first result for the rest of the run.
    QFile kept(QStringLiteral(":/ostrel/layouts/layout4.sql"));
    // A file that cannot be opened gives an empty list, the same answer as an unknown version, and
    // nothing is reported here; a caller that must tell success from failure has to test for the
    // empty list. The file is opened without the Text flag, so its bytes arrive unchanged and a CR
    // before a line feed would stay in the text.
    if (!kept.open(QIODevice::ReadOnly)) return {};
    // The separator is the semicolon together with the line break, because a trigger has
    // semicolons inside its body as well: in version 3's form, '); END', a blank follows the inner
    // one, so the trigger is not cut. No statement in the file may therefore have a line ending in
    // a semicolon before its own end. The lines must end in a line feed alone; with CR LF the
    // separator is never found and the whole text stays one piece, which the next step removes.
    // The pieces come out without their closing semicolon, like the statements of the other
    // versions.
    QStringList statements = QString::fromUtf8(kept.readAll()).split(QStringLiteral(";\n"));
    // Two statements, 'A;\nB;\n', split into 'A', 'B' and an empty text, and the empty text goes
    // here. If the file's last statement lacked its ';\n', that statement itself would be the last
    // piece and would be lost. An empty file is no special case: split() still gives one empty
    // piece, so there is something to remove and the result is an empty list.
    statements.removeLast();  // after the last statement's end
    // The pieces are in the order of the file and in the same form as the lists above, so fields()
    // can search them in the same way. For that a CREATE TABLE must stand at the very start of its
    // piece: a blank line or a comment before it in the file would hide the table from fields().
    return statements;
}

}  // namespace

// The version is matched exactly, with no falling back to the nearest one. The caller gets a list
// of its own: QStringList copies on write, so changing it does not alter what a later call
// returns. Versions 0 to 3 are put together anew at each call, version 4 only once.
QStringList EarlierLayouts::statements(int version) {
    // Rows of version 0 have no "id", only SQLite's implicit rowid, so fields() gives just
    // "action" for actiontable. Its unique indexes fold A to Z and no other letters: a register of
    // this version can hold both 'É1' and 'é1' as items, which the key of version 1 takes for the
    // same. Moving rows from here to a later layout has to reckon with such pairs, and with texts
    // that its looser rules let in, such as a group of one blank.
    if (version == 0) return version0();
    // Version 1 refuses a NUL by instr() and other control characters by a GLOB pattern that
    // char() builds from character codes: 1 to 8, 11, 12 and 14 to 31 are refused, while tab (9),
    // line feed (10) and carriage return (13) pass. This also keeps char(1) out of the fields, so
    // in a key it can only be the divider. It sorts before each character that a field may hold,
    // which puts 'ab' before 'abc'. Where a field must not be empty, trim() first takes off
    // blanks, tabs, line ends and the no-break space (160), so a text of these alone fails.
    if (version == 1) return version1();
    // In version 2, as in version 1, the steps of a generated key are VIRTUAL, worked out when
    // read and taking no room in the row, while the key itself is STORED. Each step reads the one
    // before it, so none can be dropped or renamed alone. The order matters for letters with
    // several forms: 'ẞ' becomes 'ß' in case11, and only then can base1 make it 'ss'. In case12
    // the final sigma becomes the ordinary one, so 'ΟΔΟΣ' and 'οδος' both end as 'οδοσ' and have
    // the same key.
    if (version == 2) return version2();
    // For the eleven tables version 3 has the same columns as version 2; only stalekeytable is
    // new. An entry there names its row by table name and id together, since ids are counted in
    // each table separately. It is not tied to the row by a foreign key, and no trigger clears it,
    // so an entry may name a row that has since been deleted.
    if (version == 3) return version3();
    // Version 4 is the one branch that can fail at run time, because it depends on a file; the
    // statements of the others are compiled in.
    if (version == 4) {
        // A local static is set up once, at the first call that gets here, and C++ makes other
        // threads wait while that happens. This saves reading and splitting the file each time
        // fields() asks for a table. An empty list from a failed read is kept just the same, so a
        // later call does not try the file again.
        static const QStringList kept = version4();
        // The copy shares its data with the kept list until one of them is changed, so returning
        // it costs little more than a count of references.
        return kept;
    }
    // Any other number ends here, negative ones too. An empty list lets fields() do without a
    // check of its own: its loop has nothing to go through and it answers with an empty list as
    // well.
    return {};
}

// The names are read from the statements themselves, so they cannot drift from a second list. They
// come in the order of the columns, generated ones included: itemtable has 12 names in version 0,
// 33 in version 1 (the id, those 12, and the 20 of the key and its steps) and 38 in version 2,
// with five plain keys more. A caller that writes rows by these names has to leave the generated
// columns out, because SQLite refuses a value for them.
QStringList EarlierLayouts::fields(int version, const QString& table) {
    // The closing quote and the bracket belong to the text searched for, so that asking for "item"
    // does not find "itemtable". The blanks must be exactly those of the layouts, one between
    // words and one before the bracket. The table's name goes in as it is given, without doubling
    // a quote in it, which is enough because the text is only compared and not run as SQL.
    const QString head = QStringLiteral("CREATE TABLE \"%1\" (").arg(table);
    // The list returned by statements() is a temporary, but the range-for holds it until the loop
    // ends, so the reference stays valid throughout. The names gathered below are strings of their
    // own and outlive it.
    for (const QString& statement : statements(version)) {
        // Statements for indexes and triggers drop out here, since they begin with CREATE INDEX,
        // CREATE UNIQUE INDEX or CREATE TRIGGER. Case is ignored as SQLite ignores it in table
        // names, so "ItemTable" finds itemtable. Only the start of a statement is compared, so a
        // table mentioned further inside another statement is not taken for its definition.
        if (!statement.startsWith(head, Qt::CaseInsensitive)) continue;
        // One column a line: its quoted name first.
        QStringList names;
        // The line break is the one divider that works without parsing the SQL: a column's whole
        // definition, checks included, stands on one line. Splitting at commas would cut inside a
        // definition, for example in IN ('integer', 'real') or in the arguments of char() and
        // replace(). A column broken over two lines in a layout could give a false name or none.
        const QStringList lines = statement.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // The columns are indented by two blanks; untrimmed, a line would begin with a blank
            // and no name would be found.
            const QString line = lines[i].trimmed();
            // Cut at its quotes, the line '"group" TEXT NOT NULL ...' has the empty text before
            // the first quote as part 0 and group as part 1, which is the part taken. Quotes
            // further on, in the names of constraints and in the checks, are not reached. A line
            // that does not begin with a quote is no column here; so a rule for the whole table,
            // if a layout has one, must begin its line with a word such as CONSTRAINT or CHECK to
            // be kept out of the names.
            if (line.startsWith('"')) names << line.section('"', 1, 1);
        }
        // The first match ends the search, because a layout can create a table of a given name
        // only once.
        return names;
    }
    // This is reached when the version is unknown, when that version has no such table, or when
    // the file of version 4 could not be read; the answer does not tell which. For example,
    // "stalekeytable" gives an empty list for version 2, and "tablename" and "id" for version 3.
    return {};
}

}  // namespace ostrel::store
