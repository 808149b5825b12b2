#include "shell/startup/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ostrel::shell {

namespace {
const QColor kBezel(196, 202, 212);
const QColor kRim(24, 40, 96);
const QColor kFace(250, 248, 232);
const QColor kNeedle(200, 30, 30);
const QColor kTick(20, 140, 60);

QPointF onDial(const QPointF& centre, qreal radius, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(a), -radius * qSin(a));
}
}  // namespace

QPixmap ProgramIcon::pixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    draw(p, size);
    return pm;
}

void ProgramIcon::draw(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);  // drawn on a 64 by 64 grid

    // The dial: a bright bezel, so that it stands out on dark backgrounds too, and the face.
    const QPointF centre(32, 34);
    p.setPen(QPen(kRim, 1.5));
    p.setBrush(kBezel);
    p.drawEllipse(centre, 29, 29);
    p.setBrush(kFace);
    p.drawEllipse(centre, 25, 25);

    // The scale: an arc of ticks from 210 to -30 degrees, every fourth one long.
    for (int i = 0; i <= 12; ++i) {
        const qreal deg = 210 - i * 20;
        const bool major = i % 4 == 0;
        p.setPen(QPen(kRim, major ? 2.5 : 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(onDial(centre, major ? 16 : 19, deg), onDial(centre, 23, deg));
    }

    // The needle, on the calibration mark.
    p.setPen(QPen(kNeedle, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, onDial(centre, 20, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(kRim);
    p.drawEllipse(centre, 3.5, 3.5);

    // The tick of a passed calibration, low on the face.
    QPainterPath tick;
    tick.moveTo(24, 47);
    tick.lineTo(30, 53);
    tick.lineTo(42, 41);
    p.setPen(QPen(kTick, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

QIcon ProgramIcon::icon() {
    // Drawn once a run and shared by every window (and the main menu's heading).
    static const QIcon* const drawn = [] {
        auto* icon = new QIcon;
        for (int size : {16, 24, 32, 48, 64, 128}) icon->addPixmap(pixmap(size));
        return icon;
    }();
    return *drawn;
}

}  // namespace ostrel::shell
