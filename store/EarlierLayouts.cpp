/*
 * Hands out the SQL that builds an empty register as an earlier layout version had it, one CREATE
 * TABLE or CREATE INDEX to an entry. The public function picks the list by version number; the
 * text itself stands in a function private to this file, and no database is touched here. The
 * rules on the data live in the SQL as checks, defaults, collations and unique indexes, so it is
 * SQLite that applies them to the rows. No foreign key ties the tables together: itemtable may
 * name a group that grouptable lacks. The list is built anew for each call.
 */
#include "store/EarlierLayouts.h"

namespace ostrel::store {

namespace {

// Version 0: no key field of a table's own, and rules that a NUL or blanks could get past.
QStringList version0() {
    // A date must be NULL, or match yyyy-mm-dd, come through date() unchanged and not fall before
    // '0100-01-01'. '2023-02-30' has the right shape, but date() with '+0 days' works it out as
    // '2023-03-02', so it is refused. '2023-13-01' makes date() give NULL: IS turns that into
    // false, where = would give NULL, which a CHECK lets pass. The last test compares texts, which
    // works because the GLOB fixes the width. A text field left out of an INSERT becomes '', while
    // an explicit NULL is refused; with a <> '' check as well, as in grouptable, a value must be
    // given.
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

}  // namespace

// The entries have to run in list order: each index comes after its table, though not always
// directly, as the nextdate index of ostreltable follows historytable. No entry has IF NOT EXISTS,
// so a second run on the same file fails at the first table. The list holds no BEGIN or COMMIT, so
// a caller that wants all or nothing must open the transaction itself. SQLite keeps the text of a
// CREATE statement in sqlite_master, so even a change of spacing inside a field list shows in a
// file built from it.
QStringList EarlierLayouts::statements(int version) {
    // SQLite starts user_version at 0 and no entry sets it, so a new file built from this list
    // already reads as version 0. Unique indexes bar duplicates in methods.method and
    // itemtable.item only; the other indexes just speed up searches. NOCASE makes 'Pump' and
    // 'PUMP' the same item, but it folds A to Z only, so 'É1' and 'é1' are two. In periodtable the
    // NUMERIC type turns a days value of '7' into the integer 7, which passes, while 'weekly'
    // stays text and is refused.
    if (version == 0) return version0();
    // Any other number, 1 or -1 alike, gives an empty list and no error, so a caller has to test
    // for it: running an empty list creates nothing and looks like success. A further version
    // needs its own list above and its own test before this line.
    return {};
}

}  // namespace ostrel::store
