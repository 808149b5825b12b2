/*
 * Draws item labels on a printer, a PDF file or an image through one path: paintPage picks the
 * labels of a page and paintLabel draws each in the rectangle its sheet gives. Positions stay in
 * millimetres until paintLabel multiplies them by the device's dots per millimetre, so the layout
 * is the same at any resolution. savePdf goes through paint, while pageImage draws a single page
 * directly.
 */
#include "reports/labels/LabelPages.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "reports/labels/QrCode.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "store/base/ShortDate.h"

namespace ostrel::reports {

namespace {

constexpr qreal Padding = 2.0;   // mm inside a label's edge
constexpr int QuietModules = 2;  // white modules round the code (readers want some)
constexpr int PdfDotsPerInch = 600;
constexpr qreal CodeShare = 0.36;  // of a label's width at most, the rest for its text

// Sizes are in pixels, so text scales with the same factor as the boxes: 3.6 mm at 600 dpi is 85
// pixels. Qt needs a pixel size above 0, hence the floor of 1.
QFont font(qreal heightMm, qreal dotsPerMm, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, qRound(heightMm * dotsPerMm)));
    f.setBold(bold);
    return f;
}

QString dated(const QDate& day) {
    return day.isValid() ? store::ShortDate::format(day) : QStringLiteral("none");
}

// Draws the code in whole dots a module, so that every module has the same size.
void paintCode(QPainter& p, const QrCode& code, const QRectF& box) {
    // A code 25 modules wide takes 29 with its quiet border; in a box of 295 dots each module gets
    // 10, and the 5 dots left over stay unused at the right and bottom.
    const int modules = code.width() + 2 * QuietModules;
    const int dot = std::max(1, int(std::min(box.width(), box.height()) / modules));
    const QPointF origin = box.topLeft() + QPointF(dot * QuietModules, dot * QuietModules);
    // The white fill gives both the quiet border and the light modules; only dark ones are drawn
    // after it.
    p.fillRect(QRectF(box.topLeft(), QSizeF(dot * modules, dot * modules)), Qt::white);
    for (int y = 0; y < code.width(); ++y)
        for (int x = 0; x < code.width(); ++x)
            if (code.dark(x, y))
                p.fillRect(QRectF(origin + QPointF(x * dot, y * dot), QSizeF(dot, dot)), Qt::black);
}

}  // namespace

LabelPages::LabelPages(std::vector<ItemLabel> labels, LabelSheet sheet, Kind kind)
    : labels_(std::move(labels)), sheet_(std::move(sheet)), kind_(kind) {}

QString LabelPages::title(Kind kind) {
    return kind == Kind::ItemLabels ? QStringLiteral("Item Labels")
                                    : QStringLiteral("Calibration Due");
}

// Rounds up: 22 labels at 21 a page make (22 + 20) / 21 = 2 pages. No labels still make one page,
// which stays blank.
int LabelPages::pageCount() const {
    return std::max(
        1, int((labels_.size() + size_t(sheet_.perPage()) - 1) / size_t(sheet_.perPage())));
}

void LabelPages::paintLabel(QPainter& p, const ItemLabel& label, const QRectF& mm, qreal k) const {
    const QRectF box(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    const qreal pad = Padding * k;
    // The smaller limit wins. On the 63.5 x 38.1 mm label that is the width, 22.86 mm against
    // 34.1; on the US Letter label it is the height, 21.4 mm against 24.
    const qreal side = std::min(box.height() - 2 * pad, box.width() * CodeShare);
    paintCode(p, QrCode(label.item),
              QRectF(box.left() + pad, box.top() + (box.height() - side) / 2, side, side));

    // The text beside the code: the reference whole (its letters made smaller where it is long),
    // then the lines of the kind, as many as fit; a description may take two lines.
    const qreal left = box.left() + 2 * pad + side;
    const qreal width = box.right() - pad - left;
    // A 29 mm high label gets lines of 3.22 mm; one of 38.1 mm would get 4.23 and is held to 3.6.
    const qreal lineMm = std::clamp(mm.height() / 9.0, 2.2, 3.6);
    struct Line {
        QString text;
        int lines;
    };
    std::vector<Line> lines;
    if (kind_ == Kind::ItemLabels)
        lines = {{label.description, 2}, {QStringLiteral("Due: ") + dated(label.nextDue), 1}};
    else
        lines = {
            {QStringLiteral("Last: ") + dated(label.lastDone), 1},
            {QStringLiteral("Due: ") + dated(label.nextDue), 1},
            {QStringLiteral("By: ") + (label.doneBy.isEmpty() ? QStringLiteral("-") : label.doneBy),
             1}};
    p.setPen(Qt::black);
    qreal y = box.top() + pad;
    QFont heading = font(lineMm * 1.3, k, true);
    // Six steps of 7/8 bring the heading to a little under half its size, for example from 111
    // pixels to 48. A reference still too wide is then cut with an ellipsis.
    for (int step = 0; step < 6 && QFontMetricsF(heading).horizontalAdvance(label.item) > width;
         ++step)
        heading.setPixelSize(std::max(1, heading.pixelSize() * 7 / 8));
    p.setFont(heading);
    const QFontMetricsF hm(heading);
    p.drawText(QRectF(left, y, width, hm.height()), Qt::AlignLeft | Qt::AlignTop,
               hm.elidedText(label.item, Qt::ElideRight, width));
    y += hm.height() * 1.15;
    const QFont body = font(lineMm, k);
    p.setFont(body);
    const QFontMetricsF bm(body);
    const qreal bottom = box.bottom() - pad * 0.5;
    for (const Line& line : lines) {
        // Lines are dropped from the end of the list, so their order there is their priority.
        if (y + bm.height() > bottom) break;
        // This can be 0 when the text's height fits but its line spacing does not; the single-line
        // branch below then draws it.
        const int fit = std::min<int>(line.lines, int((bottom - y) / bm.lineSpacing()));
        const QRectF room(left, y, width, bm.lineSpacing() * fit);
        const QRectF used = bm.boundingRect(room, Qt::TextWordWrap, line.text);
        // More than one and a half lines of wrapped height means the text needs a second line.
        // Anything shorter is drawn as one line.
        if (fit > 1 && used.height() > bm.lineSpacing() * 1.5) {
            p.save();
            // Text that wraps beyond the lines allowed is cut off here, or it would run into the
            // next line.
            p.setClipRect(room);
            p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line.text);
            p.restore();
            y += std::min(used.height(), room.height());
        } else {
            p.drawText(QRectF(left, y, width, bm.height()), Qt::AlignLeft | Qt::AlignTop,
                       bm.elidedText(line.text, Qt::ElideRight, width));
            y += bm.lineSpacing();
        }
        y += bm.height() * 0.1;
    }
}

void LabelPages::paintPage(QPainter& p, int page, qreal k) const {
    // On a sheet of 21, page 1 starts at label 21; the last page stops where the labels run out.
    const size_t first = size_t(page) * size_t(sheet_.perPage());
    for (int n = 0; n < sheet_.perPage() && first + size_t(n) < labels_.size(); ++n)
        paintLabel(p, labels_[first + size_t(n)], sheet_.labelRect(n), k);
}

void LabelPages::paint(QPagedPaintDevice& device) const {
    QPainter p;
    if (!p.begin(&device))
        throw ReportFailure(status::OutputFailed,
                            QStringLiteral("The labels could not be drawn on that device."));
    const qreal k = device.logicalDpiX() / 25.4;
    for (int page = 0; page < pageCount(); ++page) {
        // Beginning the painter already opened the first page, so a new one is asked for only
        // between pages.
        if (page > 0) device.newPage();
        paintPage(p, page, k);
    }
    p.end();
}

void LabelPages::savePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setResolution(PdfDotsPerInch);
    writer.setTitle(title(kind_));
    writer.setCreator(QStringLiteral("Ostrel"));
    // The layout must be set before paint begins the first page. Zero margins put the painter's
    // origin at the paper's corner, from which the sheet measures its labels.
    writer.setPageLayout(QPageLayout(sheet_.pageSize(), QPageLayout::Portrait, QMarginsF()));
    paint(writer);
    if (!QFile::exists(path) || QFile(path).size() == 0)
        throw ReportFailure(status::OutputFailed,
                            QStringLiteral("The labels could not be saved as %1.").arg(path));
}

QImage LabelPages::pageImage(int page, int dotsPerInch) const {
    const qreal k = dotsPerInch / 25.4;
    // A4 at 96 dpi gives 794 x 1123 pixels.
    QImage image(QSize(qRound(sheet_.paper.width() * k), qRound(sheet_.paper.height() * k)),
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the paper has to be filled first.
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page, k);
    return image;
}

}  // namespace ostrel::reports
