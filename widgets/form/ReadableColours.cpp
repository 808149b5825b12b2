/*
 * Measures contrast from the luminance of two colours and, where a wanted text colour falls short
 * on its background, shifts its HSL lightness until it passes. Backgrounds are picked by whether
 * the palette's window is darker than its text.
 */
#include "widgets/form/ReadableColours.h"

#include <QPalette>
#include <cmath>

namespace ostrel::widgets {

namespace {
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
}  // namespace

double ReadableColours::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ReadableColours::isDark(const QPalette& palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

QColor ReadableColours::textOn(const QColor& background, const QColor& wanted) {
    if (contrast(background, wanted) >= kMinimumContrast) return wanted;
    // Away from the background's lightness, in small steps of the same hue and saturation.
    const bool lighten = luminance(background) < 0.18;
    const QColor hsl = wanted.toHsl();
    // Fifty steps of 0.02 span the whole lightness range, so the first shade that passes is also
    // the one closest to the wanted lightness.
    for (int step = 1; step <= 50; ++step) {
        const double l = std::clamp(hsl.lightnessF() + (lighten ? 0.02 : -0.02) * step, 0.0, 1.0);
        const QColor tried = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(l));
        if (contrast(background, tried) >= kMinimumContrast) return tried.toRgb();
    }
    // White on a luminance below 0.18 gives more than 1.05 / 0.23, about 4.56, and black on the
    // rest at least 0.23 / 0.05 = 4.6.
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QColor ReadableColours::background(const QPalette& palette, const QColor& wanted, int shade) {
    return isDark(palette) ? palette.color(QPalette::Base).lighter(shade) : wanted;
}

}  // namespace ostrel::widgets
