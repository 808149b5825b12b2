#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ostrel::widgets {

// "Changes..." of a record: a form hands the register, the table and the row's key to the view
// of that row's audit trail and goes on. The program installs the view; tests may install their
// own. Nothing happens while none is installed.
class RecordChanges {
public:
    using Viewer = std::function<void(QWidget* parent, const QString& registerPath,
                                      const QString& table, qint64 row)>;
    static void show(QWidget* parent, const QString& registerPath, const QString& table,
                     qint64 row);
    static void setViewer(Viewer viewer);
};

}  // namespace ostrel::widgets
