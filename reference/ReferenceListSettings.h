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

    struct Box {
        QString name;   // the box's object name
        QString label;  // the label's object name
        QString field;
        QString caption;
        int maxLength;  // 0: no limit of the box's own
        BoxKind kind;
    };

    QString form;
    QString caption;
    QString recordSource;
    store::DataControl::Mode mode;
    QString findIndex;  // empty: the form has no Find
    std::vector<Box> boxes;

    QString addFailure;
    bool addFailureResetsPointer;
    QString deleteFailure;
    QString updateFailure;
    bool updateFailureResetsPointer;
    // "Record Updated" comes after the move to the record written last instead of before it.
    bool updatedMessageAfterMove;

    Arrangement arrangement;
    QSize size;

    bool hasFind() const { return !findIndex.isEmpty(); }
};

}  // namespace ostrel::reference
