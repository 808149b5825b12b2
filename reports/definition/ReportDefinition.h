#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ostrel::reports {

// One report as its definition file describes it (the file format is described in
// reports/definitions/README.md). Line numbers point back into the file for messages.
struct ReportDefinition {
    // Certificate: one calibration's certificate; Calibrations: a listing of the calibrations
    // that failed or were indeterminate in a window of dates (both given when run, ReportScope);
    // AuditTrail: a listing of the audit trail's entries in a window of days (ReportScope).
    enum class Kind { Listing, InputSheet, Certificate, Calibrations, AuditTrail };
    enum class Orientation { Portrait, Landscape };

    // The rows a report reads: one table, in the order of up to two fields.
    struct Source {
        QString table;
        QStringList sort;
        int line = 0;
    };
    // Rows whose date field is on or before (or on) today plus a number of days.
    struct DateWindow {
        QString field;
        bool onOrBefore = true;
        int days = 0;
        int line = 0;
    };
    // A heading printed whenever the field's value changes; {name} in the text stands for a
    // field of the same row.
    struct Group {
        QString field;
        QString heading;
        int line = 0;
    };
    struct Column {
        QString field;
        QString caption;
        int width = 1;  // a share of the printable width
        int line = 0;
    };
    // An input sheet's printed value: a caption and the field that fills it.
    struct SheetField {
        QString field;
        QString caption;
        int line = 0;
    };
    // An input sheet's ruled space for writing by hand.
    struct Box {
        QString caption;
        int lines = 1;
        int line = 0;
    };

    QString path;
    QString title;
    Kind kind = Kind::Listing;
    Orientation orientation = Orientation::Portrait;
    Source main;
    std::optional<DateWindow> window;
    // For each row of the main table, the rows of the detail table whose link field holds the
    // same value; the report lists those, under the main row's headings.
    std::optional<Source> detail;
    QString link;
    // With a detail table: the heading under which its rows that no main row links to are listed
    // after all the others (empty: such rows are left out).
    QString unmatchedHeading;
    int unmatchedLine = 0;
    std::vector<Group> groups;
    std::vector<Column> columns;
    std::vector<SheetField> fields;
    std::vector<Box> boxes;

    // The fields named in a heading text's {name} places.
    static QStringList headingFields(const QString& heading);
};

}  // namespace ostrel::reports
