#pragma once

#include <QIcon>
#include <QPixmap>

namespace ostrel::shell {

// The program's icon: a calibration gauge, its needle on the mark and a tick of approval. Drawn
// rather than loaded, so the program's folder needs no picture files.
class ProgramIcon {
public:
    static QPixmap pixmap(int size);
    static QIcon icon();  // the window icon, in the usual sizes
};

}  // namespace ostrel::shell
