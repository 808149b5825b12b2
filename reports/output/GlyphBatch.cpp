#include "reports/output/GlyphBatch.h"

#include <QPainter>

namespace ostrel::reports {

namespace {

constexpr size_t KeptGatherings = 24;

// A painter places a glyph at a whole number of 64ths of a pixel, the fraction dropped.
qint64 fixed(qreal pixels) {
    return qint64(int(pixels * 64));
}

// What a PDF page loses of an offset of `offset` 64ths of a pixel, in millionths of a pixel: it
// keeps nine significant digits and drops the rest.
qint64 lost(qint64 offset) {
    const qint64 magnitude = offset < 0 ? -offset : offset;
    if (magnitude < 1000 * 64) return 0;  // six decimals kept: every 64th written whole
    int digits = 0;
    for (qint64 whole = magnitude / 64; whole > 0; whole /= 10) ++digits;
    qint64 unit = 1;  // the value of the last digit kept, in millionths
    for (int kept = 9 - digits; kept < 6; ++kept) unit *= 10;
    const qint64 dropped = magnitude * 15625 % unit;  // a 64th is 15,625 millionths
    return offset < 0 ? -dropped : dropped;
}

}  // namespace

GlyphBatch::Gathered& GlyphBatch::gatheredFor(const QGlyphRun& run, qint64 x, qint64 y) {
    const QRawFont font = run.rawFont();
    const QGlyphRun::GlyphRunFlags flags = run.flags();
    // Drawn alone, the run's first glyph loses what its offsets from the page's origin lose;
    // gathered, what the gathering lost so far and its offsets from the gathering's last glyph.
    const qint64 aloneX = lost(x);
    const qint64 aloneY = lost(-y);
    auto fits = [&](const Gathered& g) {
        if (g.flags != flags || g.font != font) return false;
        if (g.glyphs.isEmpty()) return true;
        return g.lostX + lost(x - g.lastX) == aloneX && g.lostY + lost(g.lastY - y) == aloneY;
    };
    if (last_ < gathered_.size() && fits(gathered_[last_])) return gathered_[last_];
    for (size_t i = 0; i < gathered_.size(); ++i)
        if (fits(gathered_[i])) return gathered_[last_ = i];
    last_ = gathered_.size();
    return gathered_.emplace_back(Gathered{font, flags, {}, {}});
}

void GlyphBatch::add(const QPointF& origin, const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (count == 0) return;
    // The sum a painter makes of a run's origin and each glyph's place, so the glyph lands alike.
    QPointF at = origin + positions[0];
    qint64 x = fixed(at.x());
    qint64 y = fixed(at.y());
    Gathered& into = gatheredFor(run, x, y);
    into.glyphs.append(glyphs.first(count));
    into.positions.append(at);
    into.lostX = lost(x);
    into.lostY = lost(-y);
    for (qsizetype i = 1; i < count; ++i) {
        at = origin + positions[i];
        into.positions.append(at);
        const qint64 nextX = fixed(at.x());
        const qint64 nextY = fixed(at.y());
        into.lostX += lost(nextX - x);
        into.lostY += lost(y - nextY);
        x = nextX;
        y = nextY;
    }
    into.lastX = x;
    into.lastY = y;
    empty_ = false;
}

void GlyphBatch::draw(QPainter& painter) {
    if (empty_) return;
    for (Gathered& g : gathered_) {
        if (g.glyphs.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(g.font);
        run.setFlags(g.flags);
        run.setGlyphIndexes(g.glyphs);
        run.setPositions(g.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        run = QGlyphRun();  // lets go of the lists, so that clearing them keeps their room
        g.glyphs.clear();
        g.positions.clear();
    }
    // Texts set smaller each have a size of their own: only the gatherings made first (in the
    // styles' own sizes, as a rule) are kept from one page to the next.
    if (gathered_.size() > KeptGatherings) gathered_.resize(KeptGatherings);
    last_ = 0;
    empty_ = true;
}

}  // namespace ostrel::reports
