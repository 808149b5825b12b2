#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "store/records/DataControl.h"

namespace ostrel::reference {

// Everything that sets one reference list form apart from the others: its window, its record
// source, its boxes, its messages and where its buttons and navigator sit.
struct ReferenceListSettings {
    enum class BoxKind {
        OneLine,          // a one-line box as wide as the form allows
        Narrow,           // a short one-line box (the periods' day count)
        MultiLine,        // several lines, no scroll bar
        MultiLineScroll,  // several lines with a vertical scroll bar, filling the form
    };
    // Docked: the button row and the navigator lie along the bottom edge, full width.
    // Undocked: they sit under the boxes, the navigator narrower than the form.
    enum class Arrangement { Docked, Undocked };

    // One field of the record source in a bound box, captioned by the label beside it.
    struct Box {
        QString boxName;    // the box's object name
        QString labelName;  // the label's object name
        QString field;
        QString caption;  // the label's text
        int maxLength;    // 0: no limit of the box's own
        BoxKind kind;
    };

    QString form;     // the form's name in the registry
    QString caption;  // the window title
    QString recordSource;
    store::DataControl::Mode mode;
    QString findIndex;  // empty: the form has no Find
    std::vector<Box> boxes;

    // The messages when Add, Delete or Update fails, and whether the pointer is put back to the
    // arrow after the message (a failed Delete always puts it back).
    QString addFailure;
    bool addFailureResetsPointer = false;
    QString deleteFailure;
    QString updateFailure;
    bool updateFailureResetsPointer = false;
    // "Record Updated" comes after the move to the record written last instead of before it.
    bool updatedMessageAfterMove = false;

    Arrangement arrangement;
    QSize size;

    bool hasFind() const { return !findIndex.isEmpty(); }
};

}  // namespace ostrel::reference
