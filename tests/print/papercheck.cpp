/*
 * Reads laid-out pages directly and reports what a printed paper would show wrong. The width check
 * measures each text with font metrics taken on a 1×1 image whose dots per metre match the
 * printer's resolution. The gap and line-break checks compare placed rectangles in millimetres.
 * Each check joins its findings one per line, so an empty string means nothing was found.
 * renderPng instead paints a page with the page painter onto a white image of that resolution and
 * saves it.
 */
#include "papercheck.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "platform/print/pagepainter.h"
#include "platform/print/printfonts.h"

namespace PaperCheck {

namespace {

QImage device(int dpi, const QSize& size = QSize(1, 1)) {
    QImage image(size, QImage::Format_RGB32);
    // Worked: 203 dpi / 0.0254 ≈ 7992 dots per metre; QFontMetricsF built on this image measures
    // at the logical DPI Qt derives from these values.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

bool inRun(QChar c) {
    // Only ASCII letters and digits, plus the listed signs, belong to a run. Chinese characters
    // pass isLetterOrNumber but fail the < 128 test, so a break between them is not reported.
    return (c.unicode() < 128 && c.isLetterOrNumber()) || QStringLiteral(".,:-/%").contains(c);
}

// Two texts share a line when their heights overlap.
bool sideBySide(const PlacedText& a, const PlacedText& b) {
    // The 0.01 mm allowance keeps texts on adjacent lines that only share an edge from counting as
    // one line.
    return a.rectMm.top() < b.rectMm.bottom() - 0.01 && b.rectMm.top() < a.rectMm.bottom() - 0.01;
}

// The next line of the same cell: same column, right below.
bool followsInCell(const PlacedText& above, const PlacedText& below) {
    // lineOfCell must step by exactly one, and left edge, width and bottom-to-top edge must match
    // within 0.001 mm, so texts of neighbouring cells or non-adjacent lines never pair.
    return below.lineOfCell == above.lineOfCell + 1 &&
           qAbs(above.rectMm.left() - below.rectMm.left()) < 0.001 &&
           qAbs(above.rectMm.width() - below.rectMm.width()) < 0.001 &&
           qAbs(above.rectMm.bottom() - below.rectMm.top()) < 0.001;
}

std::string report(const QStringList& findings) {
    return findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

std::string clipped(const PrintLayout& layout, int dpi) {
    const QImage image = device(dpi);
    // Taken back from the image rather than from dpi, so the mm-to-dots scale is the one the
    // metrics were measured at.
    const qreal dotsPerMm = image.logicalDpiX() / 25.4;
    QStringList found;
    for (int p = 0; p < layout.pages.size(); ++p)
        for (const PlacedText& t : layout.pages[p].texts) {
            const QFontMetricsF metrics(PrintFonts::font(t.fontPt, t.bold), &image);
            // Worked: a 20 mm cell at 203 dpi is 20 × 7.99 ≈ 159.8 dots; text advancing 161 dots
            // overflows 1.2 dots, reported as 1.2 / 7.99 ≈ 0.15 mm.
            const qreal overflow = metrics.horizontalAdvance(t.text) - t.rectMm.width() * dotsPerMm;
            if (overflow > 0.01)
                found << QStringLiteral("%1 (page %2): %3 mm")
                             .arg(t.text)
                             .arg(p + 1)
                             .arg(overflow / dotsPerMm, 0, 'f', 2);
        }
    return report(found);
}

std::string touching(const PrintLayout& layout, qreal gapMm) {
    QStringList found;
    for (const LaidOutPage& page : layout.pages)
        for (const PlacedText& a : page.texts)
            for (const PlacedText& b : page.texts) {
                // Each pair is taken once, as left then right; two texts with equal left edges
                // pass this test both ways and are checked in both orders.
                if (&a == &b || !sideBySide(a, b) || a.rectMm.left() > b.rectMm.left()) continue;
                // A negative gap, where the texts overlap, is below any gapMm and is reported too.
                if (b.rectMm.left() - a.rectMm.right() < gapMm) found << a.text + u'|' + b.text;
            }
    return report(found);
}

std::string splitRuns(const PrintLayout& layout) {
    QStringList found;
    // Emptiness is tested before back() and front(), which must not be called on an empty string.
    for (const LaidOutPage& page : layout.pages)
        for (const PlacedText& above : page.texts)
            for (const PlacedText& below : page.texts)
                if (followsInCell(above, below) && !above.text.isEmpty() && !below.text.isEmpty() &&
                    inRun(above.text.back()) && inRun(below.text.front()))
                    found << above.text + u'|' + below.text;
    return report(found);
}

std::string brokenWords(const PrintLayout& layout, const QStringList& words) {
    // Texts of every page are gathered; a word counts as whole if it is a substring of any single
    // text, so one split across two texts or two pages is listed.
    const QStringList texts = layout.texts();
    QStringList broken;
    for (const QString& word : words)
        if (std::none_of(texts.begin(), texts.end(),
                         [&word](const QString& t) { return t.contains(word); }))
            broken << word;
    return report(broken);
}

QString renderPng(const LaidOutPage& page, int dpi, const QString& path) {
    const qreal dotsPerMm = dpi / 25.4;
    // qCeil keeps the image at least the page's size: a 58 mm page at 203 dpi is 463.5 dots,
    // rounded up to 464 pixels.
    QImage image = device(dpi, QSize(qCeil(page.sizeMm.width() * dotsPerMm),
                                     qCeil(page.sizeMm.height() * dotsPerMm)));
    // The image is created without clearing its pixels, so it is filled white before the page is
    // painted on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::paint(painter, page);
    // Painting is ended before saving so that everything drawn is in the image when it is written.
    painter.end();
    image.save(path);
    return path;
}

}  // namespace PaperCheck
