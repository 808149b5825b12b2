/*
 * Forwards a request to see a row's changes to the one installed viewer, which the whole program
 * shares; an empty function switches it off.
 */
#include "widgets/seams/RecordChanges.h"

namespace ostrel::widgets {

namespace {
RecordChanges::Viewer& viewer() {
    static RecordChanges::Viewer v;
    return v;
}
}  // namespace

void RecordChanges::show(QWidget* parent, const QString& registerPath, const QString& table,
                         qint64 row) {
    if (viewer()) viewer()(parent, registerPath, table, row);
}

void RecordChanges::setViewer(Viewer v) {
    viewer() = std::move(v);
}

}  // namespace ostrel::widgets
