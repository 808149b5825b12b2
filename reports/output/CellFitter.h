#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "reports/output/PageSink.h"

class QPaintDevice;

namespace ostrel::reports {

// Fits texts into the width of their cells on one paint device, and keeps the result: a text is
// shaped once whatever the number of times it is drawn. A text that fits keeps its style's size;
// one that does not is set smaller, down to three quarters of it; only what does not fit even
// then ends in an ellipsis. Widths are in the device's pixels.
class CellFitter {
public:
    struct Fit {
        QString shown;          // the text as drawn (the whole text unless cut)
        qreal points = 0;       // the size it is drawn in
        qreal width = 0;        // its width, in device pixels
        qreal height = 0;       // the height of its line, in device pixels
        QList<QGlyphRun> runs;  // positioned from the top left corner of the line
    };

    static constexpr qreal SmallestScale = 0.75;

    explicit CellFitter(QPaintDevice* device);

    const Fit& fit(const QString& text, PageSink::Style style, qreal width);

private:
    struct Key {
        QString text;
        int style;
        int width;
        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.style, key.width);
    }

    Fit shape(const QString& text, PageSink::Style style, qreal width) const;
    Fit laidOut(const QString& text, const QFont& font, qreal points) const;

    QPaintDevice* device_;
    std::array<QFont, 9> fonts_;
    QHash<Key, Fit> fits_;
};

}  // namespace ostrel::reports
