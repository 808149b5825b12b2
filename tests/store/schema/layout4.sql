CREATE TABLE "grouptable" (
  "id" INTEGER PRIMARY KEY,
  "group" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 grouptable.group" CHECK(instr("group", char(0)) = 0 AND NOT "group" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 grouptable.group" CHECK(length("group") <= 15) CONSTRAINT "3314 grouptable.group" CHECK(trim("group", char(32, 9, 10, 13, 160)) <> ''),
  "group_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "grouptable_groupindex" ON "grouptable" ("group_key" ASC);
CREATE TABLE "locationtable" (
  "id" INTEGER PRIMARY KEY,
  "location" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.location" CHECK(instr("location", char(0)) = 0 AND NOT "location" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.location" CHECK(length("location") <= 25) CONSTRAINT "3314 locationtable.location" CHECK(trim("location", char(32, 9, 10, 13, 160)) <> ''),
  "locdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 locationtable.locdesc" CHECK(instr("locdesc", char(0)) = 0 AND NOT "locdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 locationtable.locdesc" CHECK(length("locdesc") <= 255),
  "location_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "locationtable_locationindex" ON "locationtable" ("location_key" ASC);
CREATE TABLE "departmenttable" (
  "id" INTEGER PRIMARY KEY,
  "department" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.department" CHECK(instr("department", char(0)) = 0 AND NOT "department" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.department" CHECK(length("department") <= 25) CONSTRAINT "3314 departmenttable.department" CHECK(trim("department", char(32, 9, 10, 13, 160)) <> ''),
  "depdesc" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 departmenttable.depdesc" CHECK(instr("depdesc", char(0)) = 0 AND NOT "depdesc" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 departmenttable.depdesc" CHECK(length("depdesc") <= 255),
  "department_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "departmenttable_departmentindex" ON "departmenttable" ("department_key" ASC);
CREATE TABLE "statustable" (
  "id" INTEGER PRIMARY KEY,
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 statustable.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 statustable.status" CHECK(length("status") <= 25) CONSTRAINT "3314 statustable.status" CHECK(trim("status", char(32, 9, 10, 13, 160)) <> ''),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE "actiontable" (
  "id" INTEGER PRIMARY KEY,
  "action" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 actiontable.action" CHECK(instr("action", char(0)) = 0 AND NOT "action" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 actiontable.action" CHECK(length("action") <= 50),
  "action_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "actiontable_actionindex" ON "actiontable" ("action_key" ASC);
CREATE TABLE "operativetable" (
  "id" INTEGER PRIMARY KEY,
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.operative" CHECK(length("operative") <= 30) CONSTRAINT "3314 operativetable.operative" CHECK(trim("operative", char(32, 9, 10, 13, 160)) <> ''),
  "details" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 operativetable.details" CHECK(instr("details", char(0)) = 0 AND NOT "details" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 operativetable.details" CHECK(length("details") <= 255),
  "operative_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "operativetable_operativeindex" ON "operativetable" ("operative_key" ASC);
CREATE TABLE "methods" (
  "id" INTEGER PRIMARY KEY,
  "method" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.method" CHECK(instr("method", char(0)) = 0 AND NOT "method" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methods.method" CHECK(length("method") <= 50) CONSTRAINT "3314 methods.method" CHECK(trim("method", char(32, 9, 10, 13, 160)) <> ''),
  "description" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methods.description" CHECK(instr("description", char(0)) = 0 AND NOT "description" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "method_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "methods_methodsindex" ON "methods" ("method_key" ASC);
CREATE TABLE "periodtable" (
  "id" INTEGER PRIMARY KEY,
  "period" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 periodtable.period" CHECK(instr("period", char(0)) = 0 AND NOT "period" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 periodtable.period" CHECK(length("period") <= 25) CONSTRAINT "3314 periodtable.period" CHECK(trim("period", char(32, 9, 10, 13, 160)) <> ''),
  "days" NUMERIC CONSTRAINT "3422 periodtable.days" CHECK("days" IS NULL OR (typeof("days") IN ('integer', 'real') AND abs("days") <= 1.7976931348623157e308)),
  "period_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "periodtable_periodindex" ON "periodtable" ("period_key" ASC);
CREATE TABLE "itemtable" (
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
  "item_key" TEXT,
  "group_key" TEXT,
  "location_key" TEXT,
  "department_key" TEXT,
  "user1_key" TEXT,
  "user2_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "itemtable_itemindex" ON "itemtable" ("item_key" ASC);
CREATE INDEX "itemtable_groupindex" ON "itemtable" ("group_key" ASC);
CREATE INDEX "itemtable_locationindex" ON "itemtable" ("location_key" ASC);
CREATE INDEX "itemtable_departmentindex" ON "itemtable" ("department_key" ASC);
CREATE INDEX "itemtable_user1index" ON "itemtable" ("user1_key" ASC);
CREATE INDEX "itemtable_user2index" ON "itemtable" ("user2_key" ASC);
CREATE TABLE "ostreltable" (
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
  "operative_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "ostreltable_itemindex" ON "ostreltable" ("item_key" ASC);
CREATE INDEX "ostreltable_actionindex" ON "ostreltable" ("actionreqd_key" ASC);
CREATE INDEX "ostreltable_operativeindex" ON "ostreltable" ("operative_key" ASC);
CREATE TABLE "historytable" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.item" CHECK(instr("item", char(0)) = 0 AND NOT "item" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.item" CHECK(length("item") <= 30),
  "actionreqd" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.actionreqd" CHECK(instr("actionreqd", char(0)) = 0 AND NOT "actionreqd" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.actionreqd" CHECK(length("actionreqd") <= 50),
  "date" TEXT COLLATE BINARY CONSTRAINT "3421 historytable.date" CHECK("date" IS NULL OR ("date" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("date", '+0 days') IS "date" AND "date" >= '0100-01-01')),
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.operative" CHECK(length("operative") <= 30),
  "results" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.results" CHECK(instr("results", char(0)) = 0 AND NOT "results" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.results" CHECK(length("results") <= 100),
  "notes" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 historytable.notes" CHECK(instr("notes", char(0)) = 0 AND NOT "notes" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 historytable.notes" CHECK(length("notes") <= 100),
  "item_key" TEXT,
  "actionreqd_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE "testpoints" (
  "id" INTEGER PRIMARY KEY,
  "actionid" INTEGER NOT NULL REFERENCES "ostreltable" ("id") ON DELETE CASCADE CONSTRAINT "3422 testpoints.actionid" CHECK("actionid" IS NULL OR typeof("actionid") = 'integer'),
  "seq" INTEGER CONSTRAINT "3422 testpoints.seq" CHECK("seq" IS NULL OR typeof("seq") = 'integer'),
  "point" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 testpoints.point" CHECK(instr("point", char(0)) = 0 AND NOT "point" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 testpoints.point" CHECK(length("point") <= 40),
  "nominal" REAL CONSTRAINT "3422 testpoints.nominal" CHECK("nominal" IS NULL OR (typeof("nominal") IN ('integer', 'real') AND abs("nominal") <= 1.7976931348623157e308)),
  "unit" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 testpoints.unit" CHECK(instr("unit", char(0)) = 0 AND NOT "unit" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 testpoints.unit" CHECK(length("unit") <= 15),
  "tolkind" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 testpoints.tolkind" CHECK(instr("tolkind", char(0)) = 0 AND NOT "tolkind" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 testpoints.tolkind" CHECK(length("tolkind") <= 10),
  "tolvalue" REAL CONSTRAINT "3422 testpoints.tolvalue" CHECK("tolvalue" IS NULL OR (typeof("tolvalue") IN ('integer', 'real') AND abs("tolvalue") <= 1.7976931348623157e308)),
  "span" REAL CONSTRAINT "3422 testpoints.span" CHECK("span" IS NULL OR (typeof("span") IN ('integer', 'real') AND abs("span") <= 1.7976931348623157e308)),
  "lower" REAL CONSTRAINT "3422 testpoints.lower" CHECK("lower" IS NULL OR (typeof("lower") IN ('integer', 'real') AND abs("lower") <= 1.7976931348623157e308)),
  "upper" REAL CONSTRAINT "3422 testpoints.upper" CHECK("upper" IS NULL OR (typeof("upper") IN ('integer', 'real') AND abs("upper") <= 1.7976931348623157e308)),
  "uncertainty" REAL CONSTRAINT "3422 testpoints.uncertainty" CHECK("uncertainty" IS NULL OR (typeof("uncertainty") IN ('integer', 'real') AND abs("uncertainty") <= 1.7976931348623157e308)),
  "coverage" REAL CONSTRAINT "3422 testpoints.coverage" CHECK("coverage" IS NULL OR (typeof("coverage") IN ('integer', 'real') AND abs("coverage") <= 1.7976931348623157e308)),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "testpoints_actionindex" ON "testpoints" ("actionid" ASC);
CREATE TABLE "methodpoints" (
  "id" INTEGER PRIMARY KEY,
  "methodid" INTEGER NOT NULL REFERENCES "methods" ("id") ON DELETE CASCADE CONSTRAINT "3422 methodpoints.methodid" CHECK("methodid" IS NULL OR typeof("methodid") = 'integer'),
  "seq" INTEGER CONSTRAINT "3422 methodpoints.seq" CHECK("seq" IS NULL OR typeof("seq") = 'integer'),
  "point" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methodpoints.point" CHECK(instr("point", char(0)) = 0 AND NOT "point" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methodpoints.point" CHECK(length("point") <= 40),
  "nominal" REAL CONSTRAINT "3422 methodpoints.nominal" CHECK("nominal" IS NULL OR (typeof("nominal") IN ('integer', 'real') AND abs("nominal") <= 1.7976931348623157e308)),
  "unit" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methodpoints.unit" CHECK(instr("unit", char(0)) = 0 AND NOT "unit" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methodpoints.unit" CHECK(length("unit") <= 15),
  "tolkind" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methodpoints.tolkind" CHECK(instr("tolkind", char(0)) = 0 AND NOT "tolkind" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methodpoints.tolkind" CHECK(length("tolkind") <= 10),
  "tolvalue" REAL CONSTRAINT "3422 methodpoints.tolvalue" CHECK("tolvalue" IS NULL OR (typeof("tolvalue") IN ('integer', 'real') AND abs("tolvalue") <= 1.7976931348623157e308)),
  "span" REAL CONSTRAINT "3422 methodpoints.span" CHECK("span" IS NULL OR (typeof("span") IN ('integer', 'real') AND abs("span") <= 1.7976931348623157e308)),
  "lower" REAL CONSTRAINT "3422 methodpoints.lower" CHECK("lower" IS NULL OR (typeof("lower") IN ('integer', 'real') AND abs("lower") <= 1.7976931348623157e308)),
  "upper" REAL CONSTRAINT "3422 methodpoints.upper" CHECK("upper" IS NULL OR (typeof("upper") IN ('integer', 'real') AND abs("upper") <= 1.7976931348623157e308)),
  "uncertainty" REAL CONSTRAINT "3422 methodpoints.uncertainty" CHECK("uncertainty" IS NULL OR (typeof("uncertainty") IN ('integer', 'real') AND abs("uncertainty") <= 1.7976931348623157e308)),
  "coverage" REAL CONSTRAINT "3422 methodpoints.coverage" CHECK("coverage" IS NULL OR (typeof("coverage") IN ('integer', 'real') AND abs("coverage") <= 1.7976931348623157e308)),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "methodpoints_methodindex" ON "methodpoints" ("methodid" ASC);
CREATE TABLE "methodrules" (
  "id" INTEGER PRIMARY KEY,
  "methodid" INTEGER NOT NULL REFERENCES "methods" ("id") ON DELETE CASCADE CONSTRAINT "3422 methodrules.methodid" CHECK("methodid" IS NULL OR typeof("methodid") = 'integer'),
  "rule" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 methodrules.rule" CHECK(instr("rule", char(0)) = 0 AND NOT "rule" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 methodrules.rule" CHECK(length("rule") <= 20),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "methodrules_methodindex" ON "methodrules" ("methodid" ASC);
CREATE TABLE "readings" (
  "id" INTEGER PRIMARY KEY,
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 readings.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "seq" INTEGER CONSTRAINT "3422 readings.seq" CHECK("seq" IS NULL OR typeof("seq") = 'integer'),
  "point" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.point" CHECK(instr("point", char(0)) = 0 AND NOT "point" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.point" CHECK(length("point") <= 40),
  "nominal" REAL CONSTRAINT "3422 readings.nominal" CHECK("nominal" IS NULL OR (typeof("nominal") IN ('integer', 'real') AND abs("nominal") <= 1.7976931348623157e308)),
  "unit" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.unit" CHECK(instr("unit", char(0)) = 0 AND NOT "unit" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.unit" CHECK(length("unit") <= 15),
  "tolkind" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.tolkind" CHECK(instr("tolkind", char(0)) = 0 AND NOT "tolkind" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.tolkind" CHECK(length("tolkind") <= 10),
  "tolvalue" REAL CONSTRAINT "3422 readings.tolvalue" CHECK("tolvalue" IS NULL OR (typeof("tolvalue") IN ('integer', 'real') AND abs("tolvalue") <= 1.7976931348623157e308)),
  "span" REAL CONSTRAINT "3422 readings.span" CHECK("span" IS NULL OR (typeof("span") IN ('integer', 'real') AND abs("span") <= 1.7976931348623157e308)),
  "lower" REAL CONSTRAINT "3422 readings.lower" CHECK("lower" IS NULL OR (typeof("lower") IN ('integer', 'real') AND abs("lower") <= 1.7976931348623157e308)),
  "upper" REAL CONSTRAINT "3422 readings.upper" CHECK("upper" IS NULL OR (typeof("upper") IN ('integer', 'real') AND abs("upper") <= 1.7976931348623157e308)),
  "uncertainty" REAL CONSTRAINT "3422 readings.uncertainty" CHECK("uncertainty" IS NULL OR (typeof("uncertainty") IN ('integer', 'real') AND abs("uncertainty") <= 1.7976931348623157e308)),
  "coverage" REAL CONSTRAINT "3422 readings.coverage" CHECK("coverage" IS NULL OR (typeof("coverage") IN ('integer', 'real') AND abs("coverage") <= 1.7976931348623157e308)),
  "asfound" REAL CONSTRAINT "3422 readings.asfound" CHECK("asfound" IS NULL OR (typeof("asfound") IN ('integer', 'real') AND abs("asfound") <= 1.7976931348623157e308)),
  "asleft" REAL CONSTRAINT "3422 readings.asleft" CHECK("asleft" IS NULL OR (typeof("asleft") IN ('integer', 'real') AND abs("asleft") <= 1.7976931348623157e308)),
  "reason" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.reason" CHECK(instr("reason", char(0)) = 0 AND NOT "reason" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.reason" CHECK(length("reason") <= 20),
  "foundresult" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.foundresult" CHECK(instr("foundresult", char(0)) = 0 AND NOT "foundresult" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.foundresult" CHECK(length("foundresult") <= 15),
  "leftresult" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 readings.leftresult" CHECK(instr("leftresult", char(0)) = 0 AND NOT "leftresult" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 readings.leftresult" CHECK(length("leftresult") <= 15),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "readings_historyindex" ON "readings" ("historyid" ASC);
CREATE TABLE "calresults" (
  "id" INTEGER PRIMARY KEY,
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 calresults.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "result" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 calresults.result" CHECK(instr("result", char(0)) = 0 AND NOT "result" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 calresults.result" CHECK(length("result") <= 15),
  "rule" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 calresults.rule" CHECK(instr("rule", char(0)) = 0 AND NOT "rule" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 calresults.rule" CHECK(length("rule") <= 20),
  "certno" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 calresults.certno" CHECK(instr("certno", char(0)) = 0 AND NOT "certno" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 calresults.certno" CHECK(length("certno") <= 40),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "calresults_historyindex" ON "calresults" ("historyid" ASC);
CREATE TABLE "standards" (
  "id" INTEGER PRIMARY KEY,
  "itemid" INTEGER NOT NULL REFERENCES "itemtable" ("id") ON DELETE CASCADE CONSTRAINT "3422 standards.itemid" CHECK("itemid" IS NULL OR typeof("itemid") = 'integer'),
  "kind" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 standards.kind" CHECK(instr("kind", char(0)) = 0 AND NOT "kind" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 standards.kind" CHECK(length("kind") <= 20),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "standards_itemidindex" ON "standards" ("itemid" ASC);
CREATE TABLE "standardsused" (
  "id" INTEGER PRIMARY KEY,
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 standardsused.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "standardid" INTEGER NOT NULL REFERENCES "itemtable" ("id") ON DELETE CASCADE CONSTRAINT "3422 standardsused.standardid" CHECK("standardid" IS NULL OR typeof("standardid") = 'integer'),
  "standard" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 standardsused.standard" CHECK(instr("standard", char(0)) = 0 AND NOT "standard" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 standardsused.standard" CHECK(length("standard") <= 30),
  "lastdate" TEXT COLLATE BINARY CONSTRAINT "3421 standardsused.lastdate" CHECK("lastdate" IS NULL OR ("lastdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("lastdate", '+0 days') IS "lastdate" AND "lastdate" >= '0100-01-01')),
  "nextdate" TEXT COLLATE BINARY CONSTRAINT "3421 standardsused.nextdate" CHECK("nextdate" IS NULL OR ("nextdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("nextdate", '+0 days') IS "nextdate" AND "nextdate" >= '0100-01-01')),
  "lastresult" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 standardsused.lastresult" CHECK(instr("lastresult", char(0)) = 0 AND NOT "lastresult" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 standardsused.lastresult" CHECK(length("lastresult") <= 15),
  "certno" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 standardsused.certno" CHECK(instr("certno", char(0)) = 0 AND NOT "certno" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 standardsused.certno" CHECK(length("certno") <= 40),
  "reason" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 standardsused.reason" CHECK(instr("reason", char(0)) = 0 AND NOT "reason" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 standardsused.reason" CHECK(length("reason") <= 255),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "standardsused_historyidindex" ON "standardsused" ("historyid" ASC);
CREATE INDEX "standardsused_standardidindex" ON "standardsused" ("standardid" ASC);
CREATE TABLE "attachments" (
  "id" INTEGER PRIMARY KEY,
  "itemid" INTEGER NOT NULL REFERENCES "itemtable" ("id") ON DELETE CASCADE CONSTRAINT "3422 attachments.itemid" CHECK("itemid" IS NULL OR typeof("itemid") = 'integer'),
  "name" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 attachments.name" CHECK(instr("name", char(0)) = 0 AND NOT "name" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 attachments.name" CHECK(length("name") <= 255),
  "size" INTEGER CONSTRAINT "3422 attachments.size" CHECK("size" IS NULL OR typeof("size") = 'integer'),
  "type" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 attachments.type" CHECK(instr("type", char(0)) = 0 AND NOT "type" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 attachments.type" CHECK(length("type") <= 100),
  "sha256" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 attachments.sha256" CHECK(instr("sha256", char(0)) = 0 AND NOT "sha256" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 attachments.sha256" CHECK(length("sha256") <= 64),
  "addedat" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 attachments.addedat" CHECK(instr("addedat", char(0)) = 0 AND NOT "addedat" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 attachments.addedat" CHECK(length("addedat") <= 19),
  "addedby" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 attachments.addedby" CHECK(instr("addedby", char(0)) = 0 AND NOT "addedby" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 attachments.addedby" CHECK(length("addedby") <= 30),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "attachments_itemidindex" ON "attachments" ("itemid" ASC);
CREATE TABLE "attachmentchunks" (
  "id" INTEGER PRIMARY KEY,
  "attachmentid" INTEGER NOT NULL REFERENCES "attachments" ("id") ON DELETE CASCADE CONSTRAINT "3422 attachmentchunks.attachmentid" CHECK("attachmentid" IS NULL OR typeof("attachmentid") = 'integer'),
  "seq" INTEGER CONSTRAINT "3422 attachmentchunks.seq" CHECK("seq" IS NULL OR typeof("seq") = 'integer'),
  "bytes" BLOB NOT NULL DEFAULT x'',
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "attachmentchunks_attachmentidindex" ON "attachmentchunks" ("attachmentid" ASC);
CREATE TABLE "historyattachments" (
  "id" INTEGER PRIMARY KEY,
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 historyattachments.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "attachmentid" INTEGER NOT NULL REFERENCES "attachments" ("id") ON DELETE CASCADE CONSTRAINT "3422 historyattachments.attachmentid" CHECK("attachmentid" IS NULL OR typeof("attachmentid") = 'integer'),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "historyattachments_historyidindex" ON "historyattachments" ("historyid" ASC);
CREATE UNIQUE INDEX "historyattachments_attachmentidindex" ON "historyattachments" ("attachmentid" ASC);
CREATE TABLE "reviews" (
  "id" INTEGER PRIMARY KEY,
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 reviews.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "itemid" INTEGER NOT NULL REFERENCES "itemtable" ("id") ON DELETE CASCADE CONSTRAINT "3422 reviews.itemid" CHECK("itemid" IS NULL OR typeof("itemid") = 'integer'),
  "opened" TEXT COLLATE BINARY CONSTRAINT "3421 reviews.opened" CHECK("opened" IS NULL OR ("opened" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("opened", '+0 days') IS "opened" AND "opened" >= '0100-01-01')),
  "since" TEXT COLLATE BINARY CONSTRAINT "3421 reviews.since" CHECK("since" IS NULL OR ("since" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("since", '+0 days') IS "since" AND "since" >= '0100-01-01')),
  "status" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviews.status" CHECK(instr("status", char(0)) = 0 AND NOT "status" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reviews.status" CHECK(length("status") <= 10),
  "evaluation" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviews.evaluation" CHECK(instr("evaluation", char(0)) = 0 AND NOT "evaluation" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)),
  "decision" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviews.decision" CHECK(instr("decision", char(0)) = 0 AND NOT "decision" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reviews.decision" CHECK(length("decision") <= 255),
  "closed" TEXT COLLATE BINARY CONSTRAINT "3421 reviews.closed" CHECK("closed" IS NULL OR ("closed" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("closed", '+0 days') IS "closed" AND "closed" >= '0100-01-01')),
  "closedby" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviews.closedby" CHECK(instr("closedby", char(0)) = 0 AND NOT "closedby" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reviews.closedby" CHECK(length("closedby") <= 30),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "reviews_historyidindex" ON "reviews" ("historyid" ASC);
CREATE TABLE "reviewrows" (
  "id" INTEGER PRIMARY KEY,
  "reviewid" INTEGER NOT NULL REFERENCES "reviews" ("id") ON DELETE CASCADE CONSTRAINT "3422 reviewrows.reviewid" CHECK("reviewid" IS NULL OR typeof("reviewid") = 'integer'),
  "historyid" INTEGER NOT NULL REFERENCES "historytable" ("id") ON DELETE CASCADE CONSTRAINT "3422 reviewrows.historyid" CHECK("historyid" IS NULL OR typeof("historyid") = 'integer'),
  "depth" INTEGER CONSTRAINT "3422 reviewrows.depth" CHECK("depth" IS NULL OR typeof("depth") = 'integer'),
  "chain" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviewrows.chain" CHECK(instr("chain", char(0)) = 0 AND NOT "chain" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reviewrows.chain" CHECK(length("chain") <= 255),
  "evaluation" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reviewrows.evaluation" CHECK(instr("evaluation", char(0)) = 0 AND NOT "evaluation" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reviewrows.evaluation" CHECK(length("evaluation") <= 255),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "reviewrows_reviewidindex" ON "reviewrows" ("reviewid" ASC);
CREATE TABLE "reminderaddresses" (
  "id" INTEGER PRIMARY KEY,
  "operative" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reminderaddresses.operative" CHECK(instr("operative", char(0)) = 0 AND NOT "operative" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reminderaddresses.operative" CHECK(length("operative") <= 30),
  "address" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 reminderaddresses.address" CHECK(instr("address", char(0)) = 0 AND NOT "address" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 reminderaddresses.address" CHECK(length("address") <= 254),
  "operative_key" TEXT,
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "reminderaddresses_operativeindex" ON "reminderaddresses" ("operative_key" ASC);
CREATE TABLE "remindersent" (
  "id" INTEGER PRIMARY KEY,
  "actionid" INTEGER NOT NULL REFERENCES "ostreltable" ("id") ON DELETE CASCADE CONSTRAINT "3422 remindersent.actionid" CHECK("actionid" IS NULL OR typeof("actionid") = 'integer'),
  "nextdate" TEXT COLLATE BINARY CONSTRAINT "3421 remindersent.nextdate" CHECK("nextdate" IS NULL OR ("nextdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("nextdate", '+0 days') IS "nextdate" AND "nextdate" >= '0100-01-01')),
  "kind" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 remindersent.kind" CHECK(instr("kind", char(0)) = 0 AND NOT "kind" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 remindersent.kind" CHECK(length("kind") <= 10),
  "sentdate" TEXT COLLATE BINARY CONSTRAINT "3421 remindersent.sentdate" CHECK("sentdate" IS NULL OR ("sentdate" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("sentdate", '+0 days') IS "sentdate" AND "sentdate" >= '0100-01-01')),
  "claimedat" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CONSTRAINT "3316 remindersent.claimedat" CHECK(instr("claimedat", char(0)) = 0 AND NOT "claimedat" GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)) CONSTRAINT "3163 remindersent.claimedat" CHECK(length("claimedat") <= 20),
  "rowversion" INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX "remindersent_actionindex" ON "remindersent" ("actionid" ASC);
CREATE INDEX "ostreltable_nextdateindex" ON "ostreltable" ("nextdate" ASC);
CREATE INDEX "historytable_itemindex" ON "historytable" ("item_key" ASC, "actionreqd_key" ASC);
CREATE TABLE "stalekeytable" (
  "tablename" TEXT NOT NULL,
  "id" INTEGER NOT NULL
);
CREATE TRIGGER "grouptable_stalekeys" AFTER UPDATE OF "group" ON "grouptable" FOR EACH ROW WHEN (NEW."group" IS NOT OLD."group" AND NEW."group_key" IS OLD."group_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('grouptable', NEW."id"); END;
CREATE TRIGGER "locationtable_stalekeys" AFTER UPDATE OF "location" ON "locationtable" FOR EACH ROW WHEN (NEW."location" IS NOT OLD."location" AND NEW."location_key" IS OLD."location_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('locationtable', NEW."id"); END;
CREATE TRIGGER "departmenttable_stalekeys" AFTER UPDATE OF "department" ON "departmenttable" FOR EACH ROW WHEN (NEW."department" IS NOT OLD."department" AND NEW."department_key" IS OLD."department_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('departmenttable', NEW."id"); END;
CREATE TRIGGER "actiontable_stalekeys" AFTER UPDATE OF "action" ON "actiontable" FOR EACH ROW WHEN (NEW."action" IS NOT OLD."action" AND NEW."action_key" IS OLD."action_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('actiontable', NEW."id"); END;
CREATE TRIGGER "operativetable_stalekeys" AFTER UPDATE OF "operative" ON "operativetable" FOR EACH ROW WHEN (NEW."operative" IS NOT OLD."operative" AND NEW."operative_key" IS OLD."operative_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('operativetable', NEW."id"); END;
CREATE TRIGGER "methods_stalekeys" AFTER UPDATE OF "method" ON "methods" FOR EACH ROW WHEN (NEW."method" IS NOT OLD."method" AND NEW."method_key" IS OLD."method_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('methods', NEW."id"); END;
CREATE TRIGGER "periodtable_stalekeys" AFTER UPDATE OF "period" ON "periodtable" FOR EACH ROW WHEN (NEW."period" IS NOT OLD."period" AND NEW."period_key" IS OLD."period_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('periodtable', NEW."id"); END;
CREATE TRIGGER "itemtable_stalekeys" AFTER UPDATE OF "item", "group", "location", "department", "user1", "user2" ON "itemtable" FOR EACH ROW WHEN (NEW."item" IS NOT OLD."item" AND NEW."item_key" IS OLD."item_key") OR (NEW."group" IS NOT OLD."group" AND NEW."group_key" IS OLD."group_key") OR (NEW."location" IS NOT OLD."location" AND NEW."location_key" IS OLD."location_key") OR (NEW."department" IS NOT OLD."department" AND NEW."department_key" IS OLD."department_key") OR (NEW."user1" IS NOT OLD."user1" AND NEW."user1_key" IS OLD."user1_key") OR (NEW."user2" IS NOT OLD."user2" AND NEW."user2_key" IS OLD."user2_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('itemtable', NEW."id"); END;
CREATE TRIGGER "ostreltable_stalekeys" AFTER UPDATE OF "item", "actionreqd", "operative" ON "ostreltable" FOR EACH ROW WHEN (NEW."item" IS NOT OLD."item" AND NEW."item_key" IS OLD."item_key") OR (NEW."actionreqd" IS NOT OLD."actionreqd" AND NEW."actionreqd_key" IS OLD."actionreqd_key") OR (NEW."operative" IS NOT OLD."operative" AND NEW."operative_key" IS OLD."operative_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('ostreltable', NEW."id"); END;
CREATE TRIGGER "historytable_stalekeys" AFTER UPDATE OF "item", "actionreqd" ON "historytable" FOR EACH ROW WHEN (NEW."item" IS NOT OLD."item" AND NEW."item_key" IS OLD."item_key") OR (NEW."actionreqd" IS NOT OLD."actionreqd" AND NEW."actionreqd_key" IS OLD."actionreqd_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('historytable', NEW."id"); END;
CREATE TRIGGER "reminderaddresses_stalekeys" AFTER UPDATE OF "operative" ON "reminderaddresses" FOR EACH ROW WHEN (NEW."operative" IS NOT OLD."operative" AND NEW."operative_key" IS OLD."operative_key") BEGIN INSERT INTO "stalekeytable" ("tablename", "id") VALUES ('reminderaddresses', NEW."id"); END;
CREATE TRIGGER "grouptable_rowversion" AFTER UPDATE ON "grouptable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "grouptable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "locationtable_rowversion" AFTER UPDATE ON "locationtable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "locationtable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "departmenttable_rowversion" AFTER UPDATE ON "departmenttable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "departmenttable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "statustable_rowversion" AFTER UPDATE ON "statustable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "statustable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "actiontable_rowversion" AFTER UPDATE ON "actiontable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "actiontable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "operativetable_rowversion" AFTER UPDATE ON "operativetable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "operativetable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "methods_rowversion" AFTER UPDATE ON "methods" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "methods" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "periodtable_rowversion" AFTER UPDATE ON "periodtable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "periodtable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "itemtable_rowversion" AFTER UPDATE ON "itemtable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "itemtable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "ostreltable_rowversion" AFTER UPDATE ON "ostreltable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "ostreltable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "historytable_rowversion" AFTER UPDATE ON "historytable" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "historytable" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "testpoints_rowversion" AFTER UPDATE ON "testpoints" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "testpoints" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "methodpoints_rowversion" AFTER UPDATE ON "methodpoints" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "methodpoints" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "methodrules_rowversion" AFTER UPDATE ON "methodrules" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "methodrules" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "readings_rowversion" AFTER UPDATE ON "readings" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "readings" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "calresults_rowversion" AFTER UPDATE ON "calresults" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "calresults" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "standards_rowversion" AFTER UPDATE ON "standards" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "standards" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "standardsused_rowversion" AFTER UPDATE ON "standardsused" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "standardsused" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "attachments_rowversion" AFTER UPDATE ON "attachments" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "attachments" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "attachmentchunks_rowversion" AFTER UPDATE ON "attachmentchunks" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "attachmentchunks" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "historyattachments_rowversion" AFTER UPDATE ON "historyattachments" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "historyattachments" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "reviews_rowversion" AFTER UPDATE ON "reviews" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "reviews" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "reviewrows_rowversion" AFTER UPDATE ON "reviewrows" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "reviewrows" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "reminderaddresses_rowversion" AFTER UPDATE ON "reminderaddresses" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "reminderaddresses" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TRIGGER "remindersent_rowversion" AFTER UPDATE ON "remindersent" FOR EACH ROW WHEN NEW."rowversion" IS OLD."rowversion" BEGIN UPDATE "remindersent" SET "rowversion" = OLD."rowversion" + 1 WHERE "id" = NEW."id"; END;
CREATE TABLE "methods_method_unique" (
  "id" INTEGER PRIMARY KEY,
  "method" TEXT NOT NULL,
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
);
CREATE UNIQUE INDEX "methods_method_unique_key" ON "methods_method_unique" ("method_key");
CREATE TRIGGER "methods_method_unique_insert" AFTER INSERT ON "methods" FOR EACH ROW BEGIN INSERT INTO "methods_method_unique" ("id", "method") VALUES (NEW."id", NEW."method"); SELECT RAISE(ABORT, 'UNIQUE constraint failed: methods_method_unique.method_key') WHERE NOT EXISTS (SELECT 1 FROM "methods_method_unique" WHERE "id" = NEW."id" AND "method" IS NEW."method") OR EXISTS (SELECT 1 FROM "methods" WHERE "method_key" = (SELECT "method_key" FROM "methods_method_unique" WHERE "id" = NEW."id") AND "id" <> NEW."id" AND "id" NOT IN (SELECT "id" FROM "stalekeytable" WHERE "tablename" = 'methods')); END;
CREATE TRIGGER "methods_method_unique_update" AFTER UPDATE OF "id", "method" ON "methods" FOR EACH ROW BEGIN UPDATE "methods_method_unique" SET "id" = NEW."id", "method" = NEW."method" WHERE "id" = OLD."id"; SELECT RAISE(ABORT, 'UNIQUE constraint failed: methods_method_unique.method_key') WHERE NOT EXISTS (SELECT 1 FROM "methods_method_unique" WHERE "id" = NEW."id" AND "method" IS NEW."method") OR EXISTS (SELECT 1 FROM "methods" WHERE "method_key" = (SELECT "method_key" FROM "methods_method_unique" WHERE "id" = NEW."id") AND "id" <> NEW."id" AND "id" NOT IN (SELECT "id" FROM "stalekeytable" WHERE "tablename" = 'methods')); END;
CREATE TRIGGER "methods_method_unique_delete" AFTER DELETE ON "methods" FOR EACH ROW BEGIN DELETE FROM "methods_method_unique" WHERE "id" = OLD."id"; END;
CREATE TABLE "itemtable_item_unique" (
  "id" INTEGER PRIMARY KEY,
  "item" TEXT NOT NULL,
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
);
CREATE UNIQUE INDEX "itemtable_item_unique_key" ON "itemtable_item_unique" ("item_key");
CREATE TRIGGER "itemtable_item_unique_insert" AFTER INSERT ON "itemtable" FOR EACH ROW BEGIN INSERT INTO "itemtable_item_unique" ("id", "item") VALUES (NEW."id", NEW."item"); SELECT RAISE(ABORT, 'UNIQUE constraint failed: itemtable_item_unique.item_key') WHERE NOT EXISTS (SELECT 1 FROM "itemtable_item_unique" WHERE "id" = NEW."id" AND "item" IS NEW."item") OR EXISTS (SELECT 1 FROM "itemtable" WHERE "item_key" = (SELECT "item_key" FROM "itemtable_item_unique" WHERE "id" = NEW."id") AND "id" <> NEW."id" AND "id" NOT IN (SELECT "id" FROM "stalekeytable" WHERE "tablename" = 'itemtable')); END;
CREATE TRIGGER "itemtable_item_unique_update" AFTER UPDATE OF "id", "item" ON "itemtable" FOR EACH ROW BEGIN UPDATE "itemtable_item_unique" SET "id" = NEW."id", "item" = NEW."item" WHERE "id" = OLD."id"; SELECT RAISE(ABORT, 'UNIQUE constraint failed: itemtable_item_unique.item_key') WHERE NOT EXISTS (SELECT 1 FROM "itemtable_item_unique" WHERE "id" = NEW."id" AND "item" IS NEW."item") OR EXISTS (SELECT 1 FROM "itemtable" WHERE "item_key" = (SELECT "item_key" FROM "itemtable_item_unique" WHERE "id" = NEW."id") AND "id" <> NEW."id" AND "id" NOT IN (SELECT "id" FROM "stalekeytable" WHERE "tablename" = 'itemtable')); END;
CREATE TRIGGER "itemtable_item_unique_delete" AFTER DELETE ON "itemtable" FOR EACH ROW BEGIN DELETE FROM "itemtable_item_unique" WHERE "id" = OLD."id"; END;
