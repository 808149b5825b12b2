/*
 * Writes a ready-made register through an open connection, from constant tables held in this file.
 * The short lists come first, then the items, then the scheduled actions, each with its two
 * history rows. Rows refer to one another by name, as text: an action names its item, method,
 * period and operative exactly as the other tables spell them. Each insert goes through one
 * helper, which adds the order keys to the fields given. Dates are held as day counts and become
 * real dates only when the caller's today is applied, so the same today gives the same rows.
 */
#include "store/layout/DemoRegister.h"

#include <QStringList>

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// One entry of a list that has a name and a longer text. Four lists share it, and the field names
// each one is written under are chosen in fill, so the struct itself is tied to no table.
struct Pair {
    const char* name;
    const char* details;
};

// An item's group has to match one of these letter for letter. Nothing here compares the two
// lists, so a renamed group must be changed in the items as well.
const char* const groups[] = {"Measuring",     "Electrical", "Pressure",      "Torque",
                              "Machine Tools", "Lifting",    "Test Equipment"};

// The name is what items carry as their location; the second text is written to this list's own
// table alone.
const Pair locations[] = {
    {"Main Workshop", "Ground floor, building 1; bench areas A to D."},
    {"Calibration Lab", "Temperature controlled room 1.04, 20 C +/- 1 C."},
    {"Stores", "Tool stores beside goods in; signed out against the job card."},
    {"Maintenance Bay", "Building 2, under the crane rail."},
    {"Site B - Yard", "Outside storage at the north gate; covered racking."},
};

const Pair departments[] = {
    {"Production", "Machining and assembly lines."},
    {"Quality", "Inspection, calibration control and the quality records."},
    {"Maintenance", "Plant and building maintenance."},
    {"Engineering", "Design, test and development."},
};

// Items in the table below use each of these at least once, so every status has an example in the
// demo.
const char* const statuses[] = {"In Service", "Out for Calibration", "Quarantined", "Spare",
                                "Retired"};

const char* const actions[] = {"Calibration", "Inspection",  "PAT test",
                               "Service",     "Lubrication", "Load test"};

// Actions and history rows repeat the name as text. Some names hold an apostrophe, which goes in
// unharmed because insertRow binds values and never puts them into the SQL text.
const Pair operatives[] = {
    {"J. Carter", "Calibration technician, extension 214."},
    {"S. Patel", "Quality engineer; signs off calibration certificates."},
    {"M. O'Neill", "Maintenance fitter, day shift."},
    {"Acme Calibration Ltd", "External UKAS laboratory; collects on Tuesdays."},
    {"Electrical Contractor", "Approved contractor for portable appliance testing."},
};

// Neighbouring literals join into one description, and a \n inside them starts a new line of the
// stored text. The percent signs can't upset the building of the statement, since descriptions are
// bound as values and take no part in its arg() call.
const Pair methods[] = {
    {"Gauge block comparison",
     "1. Clean anvils and let the instrument settle in the lab for two hours.\n"
     "2. Check zero, then read grade 1 gauge blocks at 25%, 50%, 75% and 100% of range.\n"
     "3. Record each error; reject when any error exceeds the maker's tolerance."},
    {"Electrical reference check",
     "Compare readings against the reference calibrator on DC volts, AC volts, resistance and "
     "current at the points listed on the record sheet."},
    {"Dead weight tester",
     "Compare the gauge against the dead weight tester at five points rising and falling; note "
     "hysteresis."},
    {"Torque analyser check",
     "Three clicks at 20%, 60% and 100% of range on the torque analyser; mean within 4%."},
    {"Portable appliance test",
     "Visual inspection, earth continuity, insulation resistance; label with the test date."},
    {"Visual inspection",
     "Check guards, cables, labels and general condition; report damage to the supervisor."},
    {"Manufacturer's service", "Service to the maker's schedule; keep the service report."},
    {"Proof load test", "Apply 1.25 x safe working load for ten minutes; no permanent set."},
};

// A period is a fixed number of days, not a calendar step: Monthly is 30 days, so a last date is
// 30 days before the due date whatever the length of the month.
struct Period {
    const char* name;
    // The negative mark is used twice: nullable turns it into an empty value for the list, and
    // fill takes it to mean that the action has no due date.
    int days;  // -1 for none
};

const Period periods[] = {{"Weekly", 7},       {"Fortnightly", 14},  {"Monthly", 30},
                          {"Quarterly", 91},   {"Six Monthly", 182}, {"Yearly", 365},
                          {"Two Yearly", 730}, {"As Required", -1}};

// One row of the register before its date is worked out. Group, location, department and status
// repeat names from the lists above.
struct Item {
    const char* item;
    const char* description;
    const char* group;
    const char* location;
    // Counted backwards from today, so a positive number is in the past: 2900 gives a purchase
    // date 2900 days before today.
    int boughtDaysAgo;
    const char* serialno;
    const char* department;
    const char* status;
    const char* supplier;
    // In these rows this holds a place within the location, such as a bench or a press, and user2
    // a short remark.
    const char* user1;
    const char* user2;
};

// The item name is what scheduled actions refer to. One name contains an apostrophe and spaces, so
// the demo also holds a name that isn't a plain code. VER-002 and OLD-001, a spare and a retired
// item, have no scheduled action and so get no history either.
const Item items[] = {
    {"MIC-001", "External micrometer 0-25 mm", "Measuring", "Calibration Lab", 2900, "M25-44817",
     "Quality", "In Service", "Precision Tools Direct", "Bench A", ""},
    {"MIC-002", "External micrometer 25-50 mm", "Measuring", "Main Workshop", 2100, "M50-10233",
     "Production", "In Service", "Precision Tools Direct", "Bench B", ""},
    {"MIC-003", "Depth micrometer 0-150 mm", "Measuring", "Main Workshop", 1500, "DM-7781",
     "Production", "In Service", "Precision Tools Direct", "Bench C", ""},
    {"VER-001", "Digital vernier caliper 150 mm", "Measuring", "Main Workshop", 1200, "DC150-3391",
     "Production", "In Service", "Metrology Supplies", "Bench A", ""},
    {"VER-002", "Dial caliper 300 mm", "Measuring", "Stores", 3400, "DC300-0087", "Production",
     "Spare", "Metrology Supplies", "", ""},
    {"HGT-001", "Height gauge 300 mm", "Measuring", "Calibration Lab", 2600, "HG-55210", "Quality",
     "In Service", "Metrology Supplies", "Surface table", ""},
    {"DTI-001", "Dial test indicator 0.01 mm", "Measuring", "Main Workshop", 900, "DTI-2290",
     "Production", "In Service", "Metrology Supplies", "Lathe bay", ""},
    {"O'Brien's Gauge", "Bore gauge set 18-35 mm (from O'Brien)", "Measuring", "Calibration Lab",
     4100, "BG-1835-OB", "Quality", "In Service", "Second hand, O'Brien Engineering", "", "Legacy"},
    {"DMM-001", "Digital multimeter, 4.5 digit", "Electrical", "Calibration Lab", 1800,
     "DMM-880211", "Engineering", "In Service", "Electro Test Supplies", "", ""},
    {"DMM-002", "Digital multimeter, handheld", "Electrical", "Maintenance Bay", 1100, "HH-41102",
     "Maintenance", "In Service", "Electro Test Supplies", "", ""},
    {"CLM-001", "Clamp meter 600 A", "Electrical", "Maintenance Bay", 700, "CM600-5512",
     "Maintenance", "Out for Calibration", "Electro Test Supplies", "", ""},
    {"INS-001", "Insulation resistance tester 1 kV", "Electrical", "Maintenance Bay", 2300,
     "IR1K-0921", "Maintenance", "In Service", "Electro Test Supplies", "", ""},
    {"PSU-001", "Bench power supply 30 V 5 A", "Test Equipment", "Calibration Lab", 1600,
     "PS305-7710", "Engineering", "In Service", "Electro Test Supplies", "", ""},
    {"OSC-001", "Oscilloscope 100 MHz, 4 channel", "Test Equipment", "Calibration Lab", 1300,
     "OS4-100-2231", "Engineering", "In Service", "Scope World", "", ""},
    {"PG-001", "Pressure gauge 0-10 bar", "Pressure", "Main Workshop", 2500, "PG10-6621",
     "Production", "In Service", "Fluid Controls", "Press 1", ""},
    {"PG-002", "Pressure gauge 0-250 bar", "Pressure", "Maintenance Bay", 2000, "PG250-1187",
     "Maintenance", "In Service", "Fluid Controls", "Hydraulic rig", ""},
    {"PG-003", "Test gauge 0-16 bar, class 0.25", "Pressure", "Calibration Lab", 800, "TG16-0042",
     "Quality", "In Service", "Fluid Controls", "", "Reference"},
    {"TW-001", "Torque wrench 5-25 Nm", "Torque", "Stores", 1400, "TW25-9834", "Production",
     "In Service", "Torque Tools Co", "", ""},
    {"TW-002", "Torque wrench 20-100 Nm", "Torque", "Stores", 1400, "TW100-1120", "Production",
     "In Service", "Torque Tools Co", "", ""},
    {"TW-003", "Torque wrench 60-340 Nm", "Torque", "Maintenance Bay", 3000, "TW340-0456",
     "Maintenance", "Quarantined", "Torque Tools Co", "", "Cracked handle"},
    {"TS-001", "Torque screwdriver 0.5-3 Nm", "Torque", "Main Workshop", 500, "TS3-7702",
     "Production", "In Service", "Torque Tools Co", "Assembly", ""},
    {"LTH-001", "Centre lathe 1500 mm between centres", "Machine Tools", "Main Workshop", 6200,
     "CL1500-1988", "Production", "In Service", "Northern Machine Tools", "Lathe bay", ""},
    {"MIL-001", "Vertical milling machine", "Machine Tools", "Main Workshop", 5100, "VM-3-0721",
     "Production", "In Service", "Northern Machine Tools", "", ""},
    {"DRL-001", "Pillar drill", "Machine Tools", "Main Workshop", 4400, "PD-16-5530", "Production",
     "In Service", "Northern Machine Tools", "", ""},
    {"GRN-001", "Bench grinder 200 mm", "Machine Tools", "Maintenance Bay", 3700, "BG200-1140",
     "Maintenance", "In Service", "Workshop Supplies", "", ""},
    {"CMP-001", "Air compressor 200 l receiver", "Pressure", "Maintenance Bay", 3900, "AC200-4412",
     "Maintenance", "In Service", "Fluid Controls", "", "Written scheme"},
    {"HST-001", "Chain hoist 1 t", "Lifting", "Maintenance Bay", 2800, "CH1-20931", "Maintenance",
     "In Service", "Lifting Gear Hire", "", ""},
    {"SLG-001", "Webbing sling set 2 t", "Lifting", "Stores", 600, "WS2-3310", "Maintenance",
     "In Service", "Lifting Gear Hire", "", ""},
    {"DRL-002", "Cordless drill 18 V", "Electrical", "Stores", 400, "CD18-88120", "Maintenance",
     "In Service", "Workshop Supplies", "", ""},
    {"EXT-001", "Extension lead 10 m, 110 V", "Electrical", "Site B - Yard", 300, "", "Maintenance",
     "In Service", "Workshop Supplies", "", ""},
    {"OLD-001", "Surface plate 600 x 450, grade A", "Measuring", "Stores", 7300, "SP-600-77",
     "Quality", "Retired", "Unknown", "", "Awaiting disposal"},
};

// One action on one item. An item may have several, such as the service, lubrication and
// inspection of LTH-001, but no pair of item and action occurs twice in the table.
struct Action {
    const char* item;
    const char* action;
    const char* method;
    const char* period;
    const char* operative;
    // Keep it below the days of the period, or the last date worked out from it falls after today:
    // Weekly with 10 here would give a last date of today + 3. For a period without days it only
    // shifts the last date.
    int dueInDays;  // from today; negative is overdue
    const char* comments;
};

// The order matters to the result: the row's position, counted from 0, decides which actions get
// the adjusted result and the certificate note, so inserting a row moves them for all the rows
// after it.
const Action scheduled[] = {
    {"MIC-001", "Calibration", "Gauge block comparison", "Yearly", "J. Carter", -12, ""},
    {"MIC-002", "Calibration", "Gauge block comparison", "Yearly", "J. Carter", 0, ""},
    {"MIC-003", "Calibration", "Gauge block comparison", "Yearly", "J. Carter", 45, ""},
    {"VER-001", "Calibration", "Gauge block comparison", "Six Monthly", "J. Carter", 3, ""},
    {"VER-001", "Inspection", "Visual inspection", "Monthly", "S. Patel", -2, ""},
    {"HGT-001", "Calibration", "Gauge block comparison", "Yearly", "Acme Calibration Ltd", 20, ""},
    {"DTI-001", "Calibration", "Gauge block comparison", "Six Monthly", "J. Carter", 6, ""},
    {"O'Brien's Gauge", "Calibration", "Gauge block comparison", "Yearly", "J. Carter", -30,
     "Check the 30 mm head first; it was worn at the last calibration."},
    {"DMM-001", "Calibration", "Electrical reference check", "Yearly", "Acme Calibration Ltd", 14,
     ""},
    {"DMM-002", "Calibration", "Electrical reference check", "Yearly", "Acme Calibration Ltd", -5,
     ""},
    {"CLM-001", "Calibration", "Electrical reference check", "Yearly", "Acme Calibration Ltd", -1,
     "Sent out; certificate awaited."},
    {"INS-001", "Calibration", "Electrical reference check", "Yearly", "Acme Calibration Ltd", 28,
     ""},
    {"PSU-001", "PAT test", "Portable appliance test", "Yearly", "Electrical Contractor", 9, ""},
    {"OSC-001", "Calibration", "Electrical reference check", "Two Yearly", "Acme Calibration Ltd",
     160, ""},
    {"OSC-001", "PAT test", "Portable appliance test", "Yearly", "Electrical Contractor", 9, ""},
    {"PG-001", "Calibration", "Dead weight tester", "Six Monthly", "J. Carter", 2, ""},
    {"PG-002", "Calibration", "Dead weight tester", "Six Monthly", "J. Carter", -40, ""},
    {"PG-003", "Calibration", "Dead weight tester", "Yearly", "Acme Calibration Ltd", 75, ""},
    {"TW-001", "Calibration", "Torque analyser check", "Quarterly", "J. Carter", 0, ""},
    {"TW-002", "Calibration", "Torque analyser check", "Quarterly", "J. Carter", 5, ""},
    {"TW-003", "Calibration", "Torque analyser check", "Quarterly", "J. Carter", -60,
     "Quarantined: not to be used until repaired."},
    {"TS-001", "Calibration", "Torque analyser check", "Quarterly", "J. Carter", 18, ""},
    {"LTH-001", "Service", "Manufacturer's service", "Yearly", "M. O'Neill", 25, ""},
    {"LTH-001", "Lubrication", "Visual inspection", "Weekly", "M. O'Neill", 1,
     "Way oil and gearbox"},
    {"LTH-001", "Inspection", "Visual inspection", "Monthly", "S. Patel", -3,
     "Chuck guard interlock"},
    {"MIL-001", "Service", "Manufacturer's service", "Yearly", "M. O'Neill", 120, ""},
    {"MIL-001", "Lubrication", "Visual inspection", "Weekly", "M. O'Neill", 4, ""},
    {"DRL-001", "Inspection", "Visual inspection", "Quarterly", "M. O'Neill", 12, ""},
    {"GRN-001", "Inspection", "Visual inspection", "Monthly", "M. O'Neill", 0,
     "Tool rest gap and wheel guard"},
    {"CMP-001", "Inspection", "Visual inspection", "Yearly", "S. Patel", 30, "Written scheme"},
    {"CMP-001", "Service", "Manufacturer's service", "Six Monthly", "M. O'Neill", -8, ""},
    {"HST-001", "Load test", "Proof load test", "Six Monthly", "M. O'Neill", 7, ""},
    {"SLG-001", "Inspection", "Visual inspection", "Six Monthly", "M. O'Neill", 100, ""},
    {"DRL-002", "PAT test", "Portable appliance test", "Yearly", "Electrical Contractor", 22, ""},
    {"EXT-001", "PAT test", "Portable appliance test", "Quarterly", "Electrical Contractor", -15,
     ""},
    {"EXT-001", "Inspection", "Visual inspection", "As Required", "M. O'Neill", 0,
     "Check before each use on site."},
};

// Looks the period up by its exact name, case included. A name that isn't in the list gives -1,
// the same as a period without days, so a misspelt period shows up as an action without a due date
// and not as an error.
int periodDays(const char* name) {
    for (const Period& p : periods)
        if (qstrcmp(p.name, name) == 0) return p.days;
    return -1;
}

// Zero counts as a real number of days and is kept; only a negative one becomes an empty QVariant.
QVariant nullable(int days) {
    return days < 0 ? QVariant() : QVariant(days);
}

// One row with the order keys of its fields, as every write of the layer has them.
void insertRow(Connection& db, const char* table, const QStringList& fields,
               const QVariantList& values) {
    // The table must be one the schema knows, because the pointer is followed without a check.
    const TableDef& def = *Schema::table(QString::fromLatin1(table));
    // The keys are worked out for just the fields given, and the last argument tells RowKeys
    // whether the connection is to a file or to a server.
    const RowKeys keys(def, fields, !db.onServer());
    QStringList names, marks;
    // Key columns follow the given fields here, and the key values follow the given values in the
    // call below. Both must keep that order, since a value is matched to its column by position
    // alone.
    for (const QString& f : fields + keys.columns()) {
        // The quotes are needed because some field names are SQL words: an unquoted group would be
        // a syntax error.
        names << '"' + f + '"';
        marks << QStringLiteral("?");
    }
    // The three texts are put in by one arg() call, so a percent sign in one is not taken for a
    // place marker of the next. For one field without key columns this gives ("group") VALUES (?).
    db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                   .arg(def.name, names.join(", "), marks.join(", ")),
               values + keys.values(values));
}

}  // namespace

// Neither clears nor looks for existing rows, so it expects a new register. It starts no
// transaction of its own: whether a failure part way leaves the earlier rows behind is up to the
// caller.
void DemoRegister::fill(Connection& db, const QDate& today) {
    // Every date written below passes through this, so all tables hold dates in one form.
    const auto iso = [](const QDate& d) { return ShortDate::toIso(d); };
    // The lists go in before the items, and the items before their actions, so that a name is
    // already in its own table when another row uses it.
    for (const char* g : groups) insertRow(db, "grouptable", {"group"}, {g});
    for (const Pair& p : locations)
        insertRow(db, "locationtable", {"location", "locdesc"}, {p.name, p.details});
    for (const Pair& p : departments)
        insertRow(db, "departmenttable", {"department", "depdesc"}, {p.name, p.details});
    for (const char* s : statuses) insertRow(db, "statustable", {"status"}, {s});
    for (const char* a : actions) insertRow(db, "actiontable", {"action"}, {a});
    for (const Pair& p : operatives)
        insertRow(db, "operativetable", {"operative", "details"}, {p.name, p.details});
    for (const Pair& p : methods)
        insertRow(db, "methods", {"method", "description"}, {p.name, p.details});
    for (const Period& p : periods)
        insertRow(db, "periodtable", {"period", "days"}, {p.name, nullable(p.days)});
    for (const Item& i : items)
        insertRow(db, "itemtable",
                  {"item", "description", "group", "location", "datepurchased", "serialno",
                   "department", "status", "supplier", "user1", "user2", "memo"},
                  {i.item, i.description, i.group, i.location, iso(today.addDays(-i.boughtDaysAgo)),
                   i.serialno, i.department, i.status, i.supplier, i.user1, i.user2, ""});

    // Each action was last done one period before it falls due; an action without days has a
    // last date but no due date. The history holds the last two times each action was done.
    int n = 0;
    // n is the position in the table and drives the variation in results and notes; nothing here
    // is random.
    for (const Action& a : scheduled) {
        const int days = periodDays(a.period);
        const QDate due = today.addDays(a.dueInDays);
        // MIC-001 is due at -12 with a period of 365 days, so it was last done at today - 377.
        // Without days there is nothing to count back by, and 20 days stand in: the inspection of
        // EXT-001, at 0, was last done at today - 20.
        const QDate last = days < 0 ? today.addDays(a.dueInDays - 20) : due.addDays(-days);
        // True for positions 3, 10, 17, 24 and 31, the first being the calibration of VER-001.
        const QString results = (n % 7 == 3) ? QStringLiteral("Adjusted, now within tolerance")
                                             : QStringLiteral("Within tolerance");
        // True for positions 1, 6, 11 and so on. The different divisors make the two meet just
        // once in this table, at position 31, the load test of HST-001.
        const QString notes = (n % 5 == 1) ? QStringLiteral("Certificate filed") : QString();
        // The operative is written twice, as operative and as opertemp. Values are matched to
        // fields by position, so a change to one list needs the same change to the other.
        insertRow(
            db, "ostreltable",
            {"item", "actionreqd", "method", "period", "operative", "lastdate", "nextdate",
             "results", "notes", "opertemp", "comments"},
            {a.item, a.action, a.method, a.period, a.operative, iso(last),
             days < 0 ? QVariant() : QVariant(iso(due)), results, notes, a.operative, a.comments});
        // One more period back: today - 742 for MIC-001, and today - 80 for the inspection of
        // EXT-001. The step is never zero with these periods, which keeps the two dates apart for
        // the comparison below.
        const QDate earlier = last.addDays(-(days < 0 ? 60 : days));
        // The older time goes in first. Only the later one repeats the results and notes of the
        // scheduled action, so the newest history row agrees with it; the older one is always
        // within tolerance and has no notes.
        for (const QDate& done : {earlier, last})
            insertRow(db, "historytable",
                      {"item", "actionreqd", "date", "operative", "results", "notes"},
                      {a.item, a.action, iso(done), a.operative,
                       done == last ? results : QStringLiteral("Within tolerance"),
                       done == last ? notes : QString()});
        ++n;
    }
}

}  // namespace ostrel::store
