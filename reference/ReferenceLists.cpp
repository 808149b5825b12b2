/*
 * Holds the table of settings from which the reference list forms are built, one entry for each
 * form, and looks an entry up by form name. Small helpers fill in the object names and kinds that
 * the boxes have in common, so an entry gives only fields, captions and limits. The table is built
 * on first use and not changed afterwards, which lets callers keep pointers into it.
 */
#include "reference/ReferenceLists.h"

#include "reference/ReferenceListObjectNames.h"

namespace ostrel::reference {

namespace {

using Settings = ReferenceListSettings;
using Kind = Settings::BoxKind;
using Mode = store::DataControl::Mode;
using Arrangement = Settings::Arrangement;
using Names = ReferenceListObjectNames;

// The name pair must come first in an entry's boxes, because the layout takes the first box as the
// one to focus after Add.
Settings::Box nameBox(const QString& field, const QString& caption, int maxLength) {
    return {.boxName = QString::fromLatin1(Names::NameBox),
            .labelName = QString::fromLatin1(Names::NameLabel),
            .field = field,
            .caption = caption,
            .maxLength = maxLength,
            .kind = Kind::OneLine};
}

// The caller picks the kind, since the detail box has a scroll bar on one form and none on the
// others.
Settings::Box detailBox(const QString& field, const QString& caption, int maxLength, Kind kind) {
    return {.boxName = QString::fromLatin1(Names::DetailBox),
            .labelName = QString::fromLatin1(Names::DetailLabel),
            .field = field,
            .caption = caption,
            .maxLength = maxLength,
            .kind = kind};
}

// The periods' day count: a short box of its own names.
Settings::Box daysBox(const QString& field, const QString& caption) {
    return {.boxName = QString::fromLatin1(Names::DaysBox),
            .labelName = QString::fromLatin1(Names::DaysLabel),
            .field = field,
            .caption = caption,
            .maxLength = 0,
            .kind = Kind::Narrow};
}

// One row a form; what a row leaves out is false.
std::vector<Settings> makeAll() {
    // Shown when an update fails on an input error; other engine errors show their own text.
    // Entries with a different wording give it directly.
    const QString updated = QStringLiteral("Null Entries Not Allowed");
    std::vector<Settings> all;

    // The designated initialisers must keep the order in which the struct declares its members. In
    // table mode the record source is a bare table name, and the form hands it unchanged to the
    // change history. Both pointer flags are left out, so the pointer is not put back after a
    // failed Add or an input error in Update.
    all.push_back({.form = QStringLiteral("groupform"),
                   .caption = QStringLiteral("Group Details"),
                   .recordSource = QStringLiteral("grouptable"),
                   .mode = Mode::Table,
                   .findIndex = QStringLiteral("groupindex"),
                   .boxes = {nameBox(QStringLiteral("group"), QStringLiteral("Group:"), 15)},
                   .addFailure = QStringLiteral("Perform ANy Updates Before Continuing"),
                   .deleteFailure = QStringLiteral("No Records Found"),
                   .updateFailure = updated,
                   .arrangement = Arrangement::Docked,
                   .size = QSize(440, 125)});

    // The multi-line details box takes the spare height of this form, so the buttons stay at the
    // bottom edge while the name box keeps its one line.
    all.push_back(
        {.form = QStringLiteral("locationform"),
         .caption = QStringLiteral("Location Details"),
         .recordSource = QStringLiteral("locationtable"),
         .mode = Mode::Table,
         .findIndex = QStringLiteral("locationindex"),
         .boxes = {nameBox(QStringLiteral("location"), QStringLiteral("Site / Location:"), 25),
                   detailBox(QStringLiteral("locdesc"), QStringLiteral("Site Details:"), 255,
                             Kind::MultiLine)},
         .addFailure = QStringLiteral("Perform Any Updates Before Continuing"),
         .deleteFailure = QStringLiteral("No Record Found"),
         .updateFailure = updated,
         .arrangement = Arrangement::Docked,
         .size = QSize(480, 240)});

    // Laid out like the location form, but both flags are set: the pointer returns to the arrow
    // after a failed Add or Update as well.
    all.push_back(
        {.form = QStringLiteral("departmentform"),
         .caption = QStringLiteral("Department Details"),
         .recordSource = QStringLiteral("departmenttable"),
         .mode = Mode::Table,
         .findIndex = QStringLiteral("departmentindex"),
         .boxes = {nameBox(QStringLiteral("department"), QStringLiteral("Department:"), 25),
                   detailBox(QStringLiteral("depdesc"), QStringLiteral("Description:"), 255,
                             Kind::MultiLine)},
         .addFailure = QStringLiteral("Perform Any Updates Before Continuing:"),
         .addFailureResetsPointer = true,
         .deleteFailure = QStringLiteral("No Records"),
         .updateFailure = updated,
         .updateFailureResetsPointer = true,
         .arrangement = Arrangement::Docked,
         .size = QSize(480, 240)});

    // A query source instead of a table, with an empty findIndex, so hasFind() is false and no
    // Find button is made. The form takes the table name for the change history out of this text
    // by matching the word after "from", which gives statustable; a rewritten query must still
    // match that pattern.
    all.push_back({.form = QStringLiteral("statusform"),
                   .caption = QStringLiteral("Status Details"),
                   .recordSource = QStringLiteral("select * from [statustable]"),
                   .mode = Mode::Query,
                   .findIndex = QString(),
                   .boxes = {nameBox(QStringLiteral("status"), QStringLiteral("Status:"), 25)},
                   .addFailure = QStringLiteral("Perform Any Updates Before Continuing"),
                   .addFailureResetsPointer = true,
                   .deleteFailure = QStringLiteral("No Records"),
                   .updateFailure = updated,
                   .updateFailureResetsPointer = true,
                   .arrangement = Arrangement::Undocked,
                   .size = QSize(440, 125)});

    // A single box as on the group form, with a longer limit of 50 and an update message of its
    // own.
    all.push_back({.form = QStringLiteral("actionform"),
                   .caption = QStringLiteral("Action Details"),
                   .recordSource = QStringLiteral("actiontable"),
                   .mode = Mode::Table,
                   .findIndex = QStringLiteral("actionindex"),
                   .boxes = {nameBox(QStringLiteral("action"), QStringLiteral("Action:"), 50)},
                   .addFailure = QStringLiteral("Perform Any Updates Before Continuing"),
                   .deleteFailure = QStringLiteral("No Records Found"),
                   .updateFailure = QStringLiteral("No Records"),
                   .arrangement = Arrangement::Docked,
                   .size = QSize(440, 125)});

    // The field names differ from the captions here: "operative" is shown as "Responsibility:".
    // Binding goes by the field, so a caption can change without touching the data.
    all.push_back(
        {.form = QStringLiteral("operativeform"),
         .caption = QStringLiteral("Service/Operatives Details"),
         .recordSource = QStringLiteral("operativetable"),
         .mode = Mode::Table,
         .findIndex = QStringLiteral("operativeindex"),
         .boxes = {nameBox(QStringLiteral("operative"), QStringLiteral("Responsibility:"), 30),
                   detailBox(QStringLiteral("details"), QStringLiteral("Details:"), 255,
                             Kind::MultiLine)},
         .addFailure = QStringLiteral("Perform Any Updates before Continuing"),
         .deleteFailure = QStringLiteral("No Records"),
         .updateFailure = updated,
         .arrangement = Arrangement::Docked,
         .size = QSize(480, 240)});

    // The second query form, again without Find; its change history uses periodtable, taken from
    // the query. Neither box grows, so spare height ends up below the navigator. The day count
    // sits in the narrow box, aligned left, with no length limit of its own.
    all.push_back(
        {.form = QStringLiteral("periodform"),
         .caption = QStringLiteral("Periods Details"),
         .recordSource = QStringLiteral("select * from [periodtable]"),
         .mode = Mode::Query,
         .findIndex = QString(),
         .boxes = {nameBox(QStringLiteral("period"), QStringLiteral("Period/Frequency:"), 25),
                   daysBox(QStringLiteral("days"), QStringLiteral("Days for Calculation:"))},
         .addFailure = QStringLiteral("Perform Any Updates Before Continuing"),
         .deleteFailure = QStringLiteral("No Records"),
         .updateFailure = QStringLiteral("Error No Period Selected"),
         .arrangement = Arrangement::Undocked,
         .size = QSize(460, 155)});

    // The form name does more than identify the entry: ReferenceListForm compares it with
    // "methodsform" to add the test points button, so the two must change together. The procedure
    // box has limit 0, meaning none of its own, and grows to fill the form even though the
    // arrangement is undocked. This is the one entry where "Record Updated" appears after the move
    // to the saved record, so a failing move shows an error without that message first.
    all.push_back({.form = QStringLiteral("methodsform"),
                   .caption = QStringLiteral("Methods Details"),
                   .recordSource = QStringLiteral("methods"),
                   .mode = Mode::Table,
                   .findIndex = QStringLiteral("methodsindex"),
                   .boxes = {nameBox(QStringLiteral("method"), QStringLiteral("Method:"), 50),
                             detailBox(QStringLiteral("description"), QStringLiteral("Procedure:"),
                                       0, Kind::MultiLineScroll)},
                   .addFailure = QStringLiteral("Duplicate Entry or Update not performed"),
                   .addFailureResetsPointer = true,
                   .deleteFailure = QStringLiteral("No Records"),
                   .updateFailure = QStringLiteral("Null Entries or Duplicate Entries Not Allowed"),
                   .updateFailureResetsPointer = true,
                   .updatedMessageAfterMove = true,
                   .arrangement = Arrangement::Undocked,
                   .size = QSize(660, 480)});

    return all;
}

}  // namespace

const std::vector<ReferenceListSettings>& ReferenceLists::all() {
    // Built on the first call and kept until the program ends. Initialisation of a local static is
    // thread-safe, and being const it can't reallocate under the pointers that find gives out.
    static const std::vector<ReferenceListSettings> lists = makeAll();
    return lists;
}

// Compares the names exactly, including case, so "GroupForm" does not find "groupform". An unknown
// name gives nullptr, which the caller has to check; a pointer that is returned belongs to the
// table and must not be deleted.
const ReferenceListSettings* ReferenceLists::find(const QString& form) {
    for (const auto& settings : all())
        if (settings.form == form) return &settings;
    return nullptr;
}

}  // namespace ostrel::reference
