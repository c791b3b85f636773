/*
 * Paints one laid-out page in three passes: rules as thin black lines, then texts in the print
 * font, then bar codes as filled bars. Every millimetre coordinate is scaled by the device's
 * logical horizontal dots per inch divided by 25.4, and that single factor is used for both axes.
 * The painter's state is saved before the passes and restored after them, so the pen and brush set
 * here do not leak back to the caller.
 */
#include "platform/print/pagepainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "platform/print/printfonts.h"

void PagePainter::paint(QPainter& painter, const LaidOutPage& page) {
    // At 1200 dpi this gives about 47.24 dots per millimetre, so a 10 mm wide rectangle becomes
    // about 472 dots wide.
    const qreal dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    const auto toDots = [dotsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    painter.save();
    // The rules are drawn with a pen a quarter of a millimetre wide at any resolution.
    painter.setPen(QPen(Qt::black, 0.25 * dotsPerMm));
    for (const QLineF& rule : page.rulesMm)
        painter.drawLine(QLineF(rule.p1() * dotsPerMm, rule.p2() * dotsPerMm));

    // The layout leaves every text room on printers of the usual resolutions; on any
    // other a glyph that still sticks out a little is drawn whole rather than cut.
    painter.setPen(Qt::black);
    for (const PlacedText& text : page.texts) {
        painter.setFont(PrintFonts::font(text.fontPt, text.bold));
        painter.drawText(toDots(text.rectMm),
                         int(text.align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                         text.text);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const PlacedBarcode& barcode : page.barcodes) {
        qreal x = barcode.rectMm.x();
        bool bar = true;
        // The widths alternate bar, space, bar, and so on, starting with a bar at the left edge of
        // the rectangle. A space only moves x along; nothing is drawn for it.
        for (const int modules : barcode.moduleWidths) {
            const qreal width = modules * barcode.moduleMm;
            if (bar)
                painter.fillRect(
                    toDots(QRectF(x, barcode.rectMm.y(), width, barcode.rectMm.height())),
                    Qt::black);
            x += width;
            bar = !bar;
        }
    }
    painter.restore();
}
