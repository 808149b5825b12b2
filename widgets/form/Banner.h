#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ostrel::widgets {

// The banner across the top of a form: its title in bold yellow, centred on dark blue.
class Banner {
public:
    enum class Face {
        Plain,        // the form's own face
        SerifItalic,  // Times New Roman (or another serif), italic
    };

    struct Look {
        Face face = Face::Plain;
        int pointSize = 20;
        int minimumHeight = 48;
    };

    static QLabel* make(QWidget* parent, const QString& name, const QString& title,
                        const Look& look);
};

}  // namespace ostrel::widgets
