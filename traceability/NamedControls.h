#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace ostrel::traceability {

// The controls the traceability windows are built of, each made with its object name.
class NamedControls {
public:
    static QPushButton* button(QWidget* parent, const char* name, const QString& caption);
    // A label that names its buddy to assistive technology.
    static QLabel* label(QWidget* parent, const char* name, const QString& text, QWidget* buddy);
    // A flat list of rows under column headers.
    static QTreeWidget* list(QWidget* parent, const char* name, const QStringList& headers,
                             const QString& accessibleName);
};

}  // namespace ostrel::traceability
