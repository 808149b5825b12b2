// ostrel-icon-export FOLDER: writes the program's icon as FOLDER/hicolor/NxN/apps/ostrel.png in
// the hicolor sizes and FOLDER/hicolor/scalable/apps/ostrel.svg, from the drawing the program
// shows in its windows. Run at build time on the offscreen platform.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "shell/startup/ProgramIcon.h"

namespace {

// Draws the icon afresh at the given size instead of scaling one picture. Size 48 goes to
// hicolor/48x48/apps, as both %2 marks take the same number.
bool writePng(const QString& folder, int size) {
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the drawing goes on top.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        ostrel::shell::ProgramIcon::draw(painter, size);
    }
    return QDir().mkpath(dir) && image.save(dir + QStringLiteral("/ostrel.png"), "PNG");
}

bool writeSvg(const QString& folder) {
    const QString dir = folder + QStringLiteral("/hicolor/scalable/apps");
    if (!QDir().mkpath(dir)) return false;
    constexpr int kSize = 64;  // the drawing's own grid
    QSvgGenerator svg;
    // The generator's properties have to be set before the painter begins on it.
    svg.setFileName(dir + QStringLiteral("/ostrel.svg"));
    svg.setSize(QSize(kSize, kSize));
    // The view box equals the size, so one unit of the drawing is one unit of the SVG.
    svg.setViewBox(QRect(0, 0, kSize, kSize));
    svg.setTitle(QStringLiteral("Ostrel"));
    svg.setDescription(QStringLiteral("A calibration gauge with a tick of approval"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    ostrel::shell::ProgramIcon::draw(painter, kSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so 2 means exactly one FOLDER.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ostrel-icon-export FOLDER\n");
        return 2;
    }
    // The first failure ends the run with status 1; files written before it stay.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        if (!writePng(args[1], size)) {
            std::fprintf(stderr, "ostrel-icon-export: can't write the %dx%d icon\n", size, size);
            return 1;
        }
    if (!writeSvg(args[1])) {
        std::fprintf(stderr, "ostrel-icon-export: can't write the SVG icon\n");
        return 1;
    }
    return 0;
}
