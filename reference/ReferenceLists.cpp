/*
 * Holds the table of settings from which the reference list forms are made, and looks rows up by
 * form name. The table is built once, on the first call of all(), and does not change afterwards,
 * so pointers to its rows can be kept. Each row is read by the form for its data control, messages
 * and pointer handling, and by the layout for its boxes, buttons and placement.
 */
#include "reference/ReferenceLists.h"

namespace ostrel::reference {

namespace {

using Settings = ReferenceListSettings;
using Kind = Settings::BoxKind;
using Mode = store::DataControl::Mode;
using Arrangement = Settings::Arrangement;

// Belongs first in a row's boxes: the layout takes the first box as the one that gets the focus
// after Add.
Settings::Box nameBox(const QString& field, const QString& caption, int maxLength) {
    return {QStringLiteral("txtFields(0)"),
            QStringLiteral("lblLabels(0)"),
            field,
            caption,
            maxLength,
            Kind::OneLine};
}

// The caller picks the kind, because a multi-line kind also makes the grid grow with the form.
Settings::Box detailBox(const QString& field, const QString& caption, int maxLength, Kind kind) {
    return {QStringLiteral("txtFields(1)"),
            QStringLiteral("lblLabels(1)"),
            field,
            caption,
            maxLength,
            kind};
}

// Rows are filled by position, in the order the members of ReferenceListSettings are declared.
// Neighbouring texts or flags that change places still compile, so a new member must be added at
// the same place in every row.
std::vector<Settings> makeAll() {
    // Despite its name this is the text shown when an update fails. Five rows share it; action,
    // period and methods give their own.
    const QString updated = QStringLiteral("Null Entries Not Allowed");
    std::vector<Settings> all;

    // The size at the end is a lower bound: the form widens it to its minimum size hint before
    // fixing it. If the layout needs 150 in height, this window becomes 440 by 150.
    all.push_back({QStringLiteral("groupform"),
                   QStringLiteral("Group Details"),
                   QStringLiteral("grouptable"),
                   Mode::Table,
                   QStringLiteral("groupindex"),
                   {nameBox(QStringLiteral("group"), QStringLiteral("Group:"), 15)},
                   QStringLiteral("Perform ANy Updates Before Continuing"),
                   false,
                   QStringLiteral("No Records Found"),
                   updated,
                   false,
                   false,
                   Arrangement::Docked,
                   QSize(440, 125)});

    // The multi-line second box takes whatever height the 240 leaves after the name box, buttons
    // and navigator.
    all.push_back({QStringLiteral("locationform"),
                   QStringLiteral("Location Details"),
                   QStringLiteral("locationtable"),
                   Mode::Table,
                   QStringLiteral("locationindex"),
                   {nameBox(QStringLiteral("location"), QStringLiteral("Site / Location:"), 25),
                    detailBox(QStringLiteral("locdesc"), QStringLiteral("Site Details:"), 255,
                              Kind::MultiLine)},
                   QStringLiteral("Perform Any Updates Before Continuing"),
                   false,
                   QStringLiteral("No Record Found"),
                   updated,
                   false,
                   false,
                   Arrangement::Docked,
                   QSize(480, 240)});

    // Both pointer flags are true here, so a failed add or update puts the default pointer back
    // once its message has been shown. Where they are false, that failure leaves the pointer as it
    // is.
    all.push_back({QStringLiteral("departmentform"),
                   QStringLiteral("Department Details"),
                   QStringLiteral("departmenttable"),
                   Mode::Table,
                   QStringLiteral("departmentindex"),
                   {nameBox(QStringLiteral("department"), QStringLiteral("Department:"), 25),
                    detailBox(QStringLiteral("depdesc"), QStringLiteral("Description:"), 255,
                              Kind::MultiLine)},
                   QStringLiteral("Perform Any Updates Before Continuing:"),
                   true,
                   QStringLiteral("No Records"),
                   updated,
                   true,
                   false,
                   Arrangement::Docked,
                   QSize(480, 240)});

    // Reads through a select statement in Query mode and names no index. hasFind() is therefore
    // false, the layout makes four buttons instead of five, and no Find handler is connected.
    all.push_back({QStringLiteral("statusform"),
                   QStringLiteral("Status Details"),
                   QStringLiteral("select * from [statustable]"),
                   Mode::Query,
                   QString(),
                   {nameBox(QStringLiteral("status"), QStringLiteral("Status:"), 25)},
                   QStringLiteral("Perform Any Updates Before Continuing"),
                   true,
                   QStringLiteral("No Records"),
                   updated,
                   true,
                   false,
                   Arrangement::Undocked,
                   QSize(440, 125)});

    all.push_back({QStringLiteral("actionform"),
                   QStringLiteral("Action Details"),
                   QStringLiteral("actiontable"),
                   Mode::Table,
                   QStringLiteral("actionindex"),
                   {nameBox(QStringLiteral("action"), QStringLiteral("Action:"), 50)},
                   QStringLiteral("Perform Any Updates Before Continuing"),
                   false,
                   QStringLiteral("No Records Found"),
                   QStringLiteral("No Records"),
                   false,
                   false,
                   Arrangement::Docked,
                   QSize(440, 125)});

    all.push_back(
        {QStringLiteral("operativeform"),
         QStringLiteral("Service/Operatives Details"),
         QStringLiteral("operativetable"),
         Mode::Table,
         QStringLiteral("operativeindex"),
         {nameBox(QStringLiteral("operative"), QStringLiteral("Responsibility:"), 30),
          detailBox(QStringLiteral("details"), QStringLiteral("Details:"), 255, Kind::MultiLine)},
         QStringLiteral("Perform Any Updates before Continuing"),
         false,
         QStringLiteral("No Records"),
         updated,
         false,
         false,
         Arrangement::Docked,
         QSize(480, 240)});

    // The second box is written out because its object names differ from those detailBox gives. It
    // is Narrow, hence 70 pixels wide, and its maxLength of 0 sets no limit.
    all.push_back({QStringLiteral("periodform"),
                   QStringLiteral("Periods Details"),
                   QStringLiteral("select * from [periodtable]"),
                   Mode::Query,
                   QString(),
                   {nameBox(QStringLiteral("period"), QStringLiteral("Period/Frequency:"), 25),
                    {QStringLiteral("Text1"), QStringLiteral("Label1"), QStringLiteral("days"),
                     QStringLiteral("Days for Calculation:"), 0, Kind::Narrow}},
                   QStringLiteral("Perform Any Updates Before Continuing"),
                   false,
                   QStringLiteral("No Records"),
                   QStringLiteral("Error No Period Selected"),
                   false,
                   false,
                   Arrangement::Undocked,
                   QSize(460, 155)});

    // Undocked, yet the scrolling box makes the grid take the spare height, so the buttons end up
    // at the bottom all the same. This is the only row whose last flag is true: "Record Updated"
    // waits for the move to the written record, and an engine error in that move shows the update
    // failure instead.
    all.push_back({QStringLiteral("methodsform"),
                   QStringLiteral("Methods Details"),
                   QStringLiteral("methods"),
                   Mode::Table,
                   QStringLiteral("methodsindex"),
                   {nameBox(QStringLiteral("method"), QStringLiteral("Method:"), 50),
                    detailBox(QStringLiteral("description"), QStringLiteral("Procedure:"), 0,
                              Kind::MultiLineScroll)},
                   QStringLiteral("Duplicate Entry or Update not performed"),
                   true,
                   QStringLiteral("No Records"),
                   QStringLiteral("Null Entries or Duplicate Entries Not Allowed"),
                   true,
                   true,
                   Arrangement::Undocked,
                   QSize(660, 480)});

    return all;
}

}  // namespace

// The static local is built on the first call, and its rows keep their addresses until the program
// ends.
const std::vector<ReferenceListSettings>& ReferenceLists::all() {
    static const std::vector<ReferenceListSettings> lists = makeAll();
    return lists;
}

// Compares names exactly, case included. The result points into the shared table, so the caller
// must not delete it.
const ReferenceListSettings* ReferenceLists::find(const QString& form) {
    for (const auto& settings : all())
        if (settings.form == form) return &settings;
    return nullptr;
}

}  // namespace ostrel::reference
