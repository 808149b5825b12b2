#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace ostrel::shell {

// The program's icon: a calibration gauge, its needle on the mark and a tick of approval. Drawn
// rather than loaded, so the program's folder needs no picture files; the icon files of the
// installed program are exported from the same drawing at build time.
class ProgramIcon {
public:
    static QPixmap pixmap(int size);
    static QIcon icon();  // the window icon, in the usual sizes, drawn once
    // Draws the icon size by size pixels large on any paint device, from its top left corner.
    static void draw(QPainter& painter, int size);
};

}  // namespace ostrel::shell
