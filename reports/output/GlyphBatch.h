#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <vector>

class QPainter;

namespace ostrel::reports {

// Gathers the glyphs of many texts, each run placed at its own origin, and draws those of one
// font as a few runs. A PDF page then holds a few text objects per font and size in place of one
// per text (each with its own save, colour, font and matrix), and a raster page takes a few
// passes per font; every glyph lands exactly where it would have landed drawn run by run.
//
// A PDF page places each glyph of a run at an offset from the one before (the first from the
// page's origin), in device pixels written to nine significant digits, so that an offset of a
// thousand pixels or more loses its last 64th. Drawn run by run, a glyph is off by what its
// run's first offset lost; gathered, by what every offset before it lost. A run joins a
// gathering only where the two come to the same, so that the page does not change by a hair.
class GlyphBatch {
public:
    void add(const QPointF& origin, const QGlyphRun& run);
    // Draws what was gathered with the painter's pen and forgets it.
    void draw(QPainter& painter);
    bool isEmpty() const { return empty_; }

private:
    struct Gathered {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        // The last glyph's place in 64ths of a pixel, and what the offsets up to it lost, in
        // millionths of a pixel.
        qint64 lastX = 0;
        qint64 lastY = 0;
        qint64 lostX = 0;
        qint64 lostY = 0;
    };
    Gathered& gatheredFor(const QGlyphRun& run, qint64 x, qint64 y);

    std::vector<Gathered> gathered_;  // kept when drawn, so that their room is taken once
    size_t last_ = 0;                 // where the last run found its gathering
    bool empty_ = true;
};

}  // namespace ostrel::reports
