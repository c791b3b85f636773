/*
 * Turns a document into placed texts, rules and bar codes measured in millimetres. A Builder
 * resolves cells and lays each line into a Chunk whose coordinates start at the chunk's own top;
 * place then shifts chunks onto a page. Roll layout stacks every band onto one page whose length
 * follows the content, with page footers moved to the end. Sheet layout builds the header and
 * footer chunks once, keeps rows whole where they fit, and splits chunks at safe boundaries
 * otherwise. Page number and count markers are replaced only once the page total is known.
 */
#include "platform/print/printlayouter.h"

#include <algorithm>
#include <map>

#include "platform/print/code128.h"
#include "platform/print/printerror.h"
#include "platform/print/printfonts.h"
#include "platform/print/printmetrics.h"
#include "platform/print/textwrap.h"

namespace {

// Every cell keeps this much free inside each of its sides, so that the texts of two
// neighbouring cells never run together into one.
constexpr qreal kCellPaddingMm = 0.4;
// A rule takes this much height, and its line is drawn across the middle of it.
constexpr qreal kRuleHeightMm = 1.5;
// This gap lies above and below every bar code, and it is counted in the line's height.
constexpr qreal kBarcodeGapMm = 1;
constexpr qreal kMaxModuleMm = 0.3;
// When a bar code is narrowed to fit the width, room for this many blank modules is reserved on
// each side of it.
constexpr int kQuietModules = 10;

// Stand in for the page number and count until the pages are known.
const QString kPageToken = QStringLiteral("\x01P\x01");
const QString kCountToken = QStringLiteral("\x01C\x01");

// A piece of content placed together: one row with all its lines, or one line of
// another band. Positions are relative to the chunk's top.
struct Chunk {
    // The height grows as lines are appended, and it is where the next line starts.
    qreal heightMm = 0;
    QList<PlacedText> texts;
    QList<QLineF> rules;
    QList<PlacedBarcode> barcodes;
};

// Holds a reference to the document, which must outlive the builder; every method only reads the
// document.
class Builder {
  public:
    explicit Builder(const PrintDocument& document) : doc_(document) {}

    Chunk chunkFor(const PrintBand& band, const PrintLine& line, const PrintRow& row,
                   int lineNumber) const {
        Chunk chunk;
        append(chunk, band, line, row, lineNumber);
        return chunk;
    }

    void append(Chunk& chunk, const PrintBand& band, const PrintLine& line, const PrintRow& row,
                int lineNumber) const {
        const qreal x0 = doc_.page().leftMm;
        const qreal width = doc_.page().contentWidthMm();
        // The line starts at the chunk's current height, so successive calls stack lines
        // downwards.
        const qreal y0 = chunk.heightMm;
        switch (line.kind) {
            case PrintLine::Kind::Rule:
                chunk.rules.append(
                    QLineF(x0, y0 + kRuleHeightMm / 2, x0 + width, y0 + kRuleHeightMm / 2));
                chunk.heightMm += kRuleHeightMm;
                return;
            case PrintLine::Kind::Barcode: {
                const QString payload = line.cells.isEmpty()
                                            ? QString()
                                            : resolve(line.cells.first(), band, row, lineNumber);
                // A payload that cannot be encoded throws, which ends the whole layout.
                const auto symbols = Code128::encodeA(payload);
                if (!symbols)
                    throw PrintError(
                        QStringLiteral("条码内容“%1”无法打印：只能是数字、大写字母和符号。")
                            .arg(payload));
                PlacedBarcode barcode;
                barcode.payload = payload;
                barcode.moduleWidths = Code128::moduleWidths(*symbols);
                const int modules = Code128::moduleCount(*symbols);
                // Example: 100 modules on 72 mm of content width give 72 / 120 = 0.6 mm per
                // module, which is capped at 0.3 mm. The bars then span 30 mm and start 21 mm in
                // from the left margin, so they are centred.
                barcode.moduleMm = std::min(kMaxModuleMm, width / (modules + 2 * kQuietModules));
                const qreal barsWidth = modules * barcode.moduleMm;
                barcode.rectMm = QRectF(x0 + (width - barsWidth) / 2, y0 + kBarcodeGapMm, barsWidth,
                                        line.barHeightMm);
                chunk.barcodes.append(barcode);
                chunk.heightMm += line.barHeightMm + 2 * kBarcodeGapMm;
                return;
            }
            case PrintLine::Kind::Cells:
                break;
        }
        const PrintMetrics& metrics = metricsOf(line);
        const qreal lineHeight = metrics.lineHeightMm();
        qreal stretchTotal = 0;
        for (const PrintCell& cell : line.cells) stretchTotal += cell.stretch;
        // If the stretches add up to zero or less, the total is taken as one, which avoids
        // dividing by zero.
        if (stretchTotal <= 0) stretchTotal = 1;
        qreal x = x0;
        // This starts at one, so a line with no cells, or whose cells all wrap to nothing, still
        // takes one line height.
        int tallest = 1;
        for (const PrintCell& cell : line.cells) {
            // Example: stretches of 2 and 1 on 72 mm give cells of 48 and 24 mm. After 0.4 mm of
            // padding on each side, the texts get 47.2 and 23.2 mm.
            const qreal cellWidth = width * cell.stretch / stretchTotal;
            const qreal textWidth = std::max<qreal>(0, cellWidth - 2 * kCellPaddingMm);
            const QStringList lines =
                TextWrap::wrap(resolve(cell, band, row, lineNumber), textWidth, metrics);
            for (int i = 0; i < lines.size(); ++i) {
                // Empty wrapped lines place nothing, but they still count towards the cell's
                // height through the size of the list.
                if (lines[i].isEmpty()) continue;
                chunk.texts.append(
                    {QRectF(x + kCellPaddingMm, y0 + i * lineHeight, textWidth, lineHeight),
                     lines[i], line.fontPt, line.bold, cell.align, i});
            }
            tallest = std::max(tallest, int(lines.size()));
            x += cellWidth;
        }
        chunk.heightMm += tallest * lineHeight;
    }

    // The label always comes first; a Text cell resolves to its label alone. A Value whose name
    // was never set, or a Field missing from the row, resolves to empty text.
    QString resolve(const PrintCell& cell, const PrintBand& band, const PrintRow& row,
                    int lineNumber) const {
        QString text;
        switch (cell.source) {
            case PrintCell::Source::Text:
                break;
            case PrintCell::Source::Value:
                text = doc_.value(cell.key);
                break;
            case PrintCell::Source::Field:
                text = row.value(cell.key);
                break;
            case PrintCell::Source::Sum:
                // A sum without its own row set totals the band's row set.
                text = doc_.sum(cell.rowSet.isEmpty() ? band.rowSet : cell.rowSet, cell.key);
                break;
            case PrintCell::Source::LineNumber:
                text = QString::number(lineNumber);
                break;
            case PrintCell::Source::PageNumber:
                text = kPageToken;
                break;
            case PrintCell::Source::PageCount:
                text = kCountToken;
                break;
            case PrintCell::Source::PrintedAt:
                text = doc_.printedAt().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
        }
        return cell.label + text;
    }

    // The record a band outside the rows reads its fields from.
    PrintRow recordOf(const PrintBand& band) const {
        // An empty or unknown row set gives an empty record, so every field read from it is empty.
        const QList<PrintRow> rows = doc_.rows(band.rowSet);
        return rows.isEmpty() ? PrintRow() : rows.first();
    }

    // Lays all of a band's lines into one chunk, using the band's record and line number 0.
    Chunk bandChunk(const PrintBand& band) const {
        Chunk chunk;
        const PrintRow record = recordOf(band);
        for (const PrintLine& line : band.lines) append(chunk, band, line, record, 0);
        return chunk;
    }

  private:
    // Metrics are kept per font for the program's run: a report lays out thousands of
    // lines in a few fonts, and every ticket measures the same labels again. Never
    // destroyed: font metrics must not outlive the application object, which goes first.
    static const PrintMetrics& metricsOf(const PrintLine& line) {
        // Entries are keyed on the exact point size and weight. Entries in a std::map keep their
        // addresses as others are added, so the returned reference stays valid.
        static auto* const metrics = new std::map<std::pair<qreal, bool>, PrintMetrics>;
        const std::pair<qreal, bool> key{line.fontPt, line.bold};
        auto found = metrics->find(key);
        if (found == metrics->end())
            found =
                metrics->emplace(key, PrintMetrics(PrintFonts::font(line.fontPt, line.bold))).first;
        return found->second;
    }

    const PrintDocument& doc_;
};

// Copies every item shifted down by y; the chunk itself is left unchanged, so the same header or
// footer chunk can be placed on many pages.
void place(LaidOutPage& page, const Chunk& chunk, qreal y) {
    for (PlacedText text : chunk.texts) {
        text.rectMm.translate(0, y);
        page.texts.append(text);
    }
    for (QLineF rule : chunk.rules) page.rulesMm.append(rule.translated(0, y));
    for (PlacedBarcode barcode : chunk.barcodes) {
        barcode.rectMm.translate(0, y);
        page.barcodes.append(barcode);
    }
}

// Height is ignored here: a chunk made only of empty lines has height but still counts as empty.
bool isEmpty(const Chunk& chunk) {
    return chunk.texts.isEmpty() && chunk.rules.isEmpty() && chunk.barcodes.isEmpty();
}

// Splits a chunk at the lowest line boundary within `heightMm` that cuts through nothing:
// what lies above stays, the rest moves up into a chunk of its own. The first part is
// empty when no such boundary exists.
std::pair<Chunk, Chunk> split(const Chunk& chunk, qreal heightMm) {
    // Each item bottom within the limit is a candidate cut. A candidate is kept only if no other
    // span crosses it, and the largest one wins. Example: texts spanning 0–4 and 4–8 and a bar
    // code spanning 8–20, with a limit of 15: the cuts 4 and 8 both qualify, 20 is over the limit,
    // so the cut is 8.
    constexpr qreal kEps = 0.001;
    QList<std::pair<qreal, qreal>> spans;  // top and bottom of every item
    for (const PlacedText& t : chunk.texts) spans.append({t.rectMm.top(), t.rectMm.bottom()});
    for (const QLineF& r : chunk.rules)
        spans.append({r.y1() - kRuleHeightMm / 2, r.y1() + kRuleHeightMm / 2});
    for (const PlacedBarcode& b : chunk.barcodes)
        spans.append({b.rectMm.top() - kBarcodeGapMm, b.rectMm.bottom() + kBarcodeGapMm});
    qreal cut = 0;
    for (const auto& [top, bottom] : spans) {
        if (bottom > heightMm + kEps || bottom <= cut) continue;
        const bool through = std::any_of(spans.begin(), spans.end(), [b = bottom](const auto& s) {
            return s.first < b - kEps && s.second > b + kEps;
        });
        if (!through) cut = bottom;
    }
    std::pair<Chunk, Chunk> parts;
    auto& [above, below] = parts;
    above.heightMm = cut;
    below.heightMm = chunk.heightMm - cut;
    for (PlacedText t : chunk.texts) {
        if (t.rectMm.bottom() <= cut + kEps) {
            above.texts.append(t);
        } else {
            t.rectMm.translate(0, -cut);
            below.texts.append(t);
        }
    }
    // Rules are sorted by their drawn line, which sits half a rule height inside their span, so a
    // rule whose span ends exactly at the cut stays above it.
    for (const QLineF& r : chunk.rules) {
        if (r.y1() < cut)
            above.rules.append(r);
        else
            below.rules.append(r.translated(0, -cut));
    }
    for (PlacedBarcode b : chunk.barcodes) {
        if (b.rectMm.bottom() <= cut + kEps) {
            above.barcodes.append(b);
        } else {
            b.rectMm.translate(0, -cut);
            below.barcodes.append(b);
        }
    }
    return parts;
}

// Runs once the page count is final. On a roll the single page reads as page 1 of 1.
void numberPages(PrintLayout& layout) {
    const QString count = QString::number(layout.pages.size());
    for (int i = 0; i < layout.pages.size(); ++i)
        for (PlacedText& text : layout.pages[i].texts)
            text.text.replace(kPageToken, QString::number(i + 1)).replace(kCountToken, count);
}

// Page footers are collected and placed after all other content. The page starts at the top
// margin, and its length is the content height plus the bottom margin.
PrintLayout layoutRoll(const PrintDocument& doc, const Builder& builder) {
    const PageGeometry& g = doc.page();
    LaidOutPage page;
    qreal y = g.topMm;
    QList<const PrintBand*> footers;
    for (const PrintBand& band : doc.bands()) {
        if (band.kind == BandKind::PageFooter) {
            footers.append(&band);
            continue;
        }
        if (band.kind == BandKind::Rows) {
            // Line numbers restart at 1 in each Rows band. Each line of a row is placed as its own
            // chunk, since a roll never breaks.
            int number = 0;
            for (const PrintRow& row : doc.rows(band.rowSet)) {
                ++number;
                for (const PrintLine& line : band.lines) {
                    const Chunk chunk = builder.chunkFor(band, line, row, number);
                    place(page, chunk, y);
                    y += chunk.heightMm;
                }
            }
            continue;
        }
        const Chunk chunk = builder.bandChunk(band);
        place(page, chunk, y);
        y += chunk.heightMm;
    }
    for (const PrintBand* band : footers) {
        const Chunk chunk = builder.bandChunk(*band);
        place(page, chunk, y);
        y += chunk.heightMm;
    }
    page.sizeMm = QSizeF(g.widthMm, y + g.bottomMm);
    PrintLayout layout{doc.title(), true, {page}};
    numberPages(layout);
    return layout;
}

PrintLayout layoutSheets(const PrintDocument& doc, const Builder& builder) {
    const PageGeometry& g = doc.page();
    Chunk header;
    Chunk footer;
    for (const PrintBand& band : doc.bands()) {
        // All page header bands go into one chunk and all footer bands into another, in band
        // order. These are placed as copies on every page, so numberPages fills in each copy
        // separately.
        if (band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter) continue;
        Chunk& target = band.kind == BandKind::PageHeader ? header : footer;
        const PrintRow record = builder.recordOf(band);
        for (const PrintLine& line : band.lines) builder.append(target, band, line, record, 0);
    }
    // bottom is where the footer begins. Example: a 297 mm sheet with a 10 mm bottom margin and an
    // 8 mm footer gives 279; with a 10 mm top margin and a 12 mm header, 257 mm remain for
    // content.
    const qreal bottom = g.heightMm - g.bottomMm - footer.heightMm;
    if (bottom - g.topMm - header.heightMm <= 0)
        throw PrintError(QStringLiteral("页眉和页脚太高，页面放不下内容。"));

    PrintLayout layout{doc.title(), false, {}};
    qreal y = 0;
    auto newPage = [&] {
        LaidOutPage page;
        page.sizeMm = QSizeF(g.widthMm, g.heightMm);
        // The footer is placed as soon as a page is made, and y moves to the top margin.
        place(page, footer, bottom);
        layout.pages.append(page);
        y = g.topMm;
    };
    // The page header follows the title on the first page and opens every other page.
    bool headerDue = true;
    const qreal pageRoom = bottom - g.topMm - header.heightMm;
    auto placeHere = [&](const Chunk& chunk, bool isTitle) {
        if (headerDue && !isTitle) {
            place(layout.pages.last(), header, y);
            y += header.heightMm;
            headerDue = false;
        }
        place(layout.pages.last(), chunk, y);
        y += chunk.heightMm;
    };
    // Rows are kept whole; one taller than a page fills the rest of this page and goes
    // on over the next ones.
    auto put = [&](Chunk chunk, bool isTitle) {
        for (;;) {
            // While the header is still owed on this page, its height is taken from the room,
            // except for title lines, which go before it.
            const qreal room = bottom - y - (headerDue && !isTitle ? header.heightMm : 0);
            if (chunk.heightMm <= room) return placeHere(chunk, isTitle);
            // y at the top margin means nothing, not even the header, has been placed on this page
            // yet.
            const bool freshPage = y <= g.topMm;
            // A chunk that would fit on an empty page moves to the next page whole instead of
            // being split.
            if (!freshPage && chunk.heightMm <= pageRoom) {
                newPage();
                headerDue = true;
                continue;
            }
            auto [above, below] = split(chunk, room);
            if (isEmpty(above)) {
                // With no safe cut on an empty page, the chunk is placed whole and runs below
                // bottom.
                if (freshPage) return placeHere(chunk, isTitle);  // nothing to cut it at
                newPage();
                headerDue = true;
                continue;
            }
            placeHere(above, isTitle);
            newPage();
            headerDue = true;
            // The remainder goes round the loop again, onto the fresh page.
            chunk = below;
        }
    };

    // The first page is made before any band, so layout.pages.last() always exists.
    newPage();
    for (const PrintBand& band : doc.bands()) {
        if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter) continue;
        if (band.kind == BandKind::Rows) {
            int number = 0;
            for (const PrintRow& row : doc.rows(band.rowSet)) {
                Chunk chunk;
                ++number;
                for (const PrintLine& line : band.lines)
                    builder.append(chunk, band, line, row, number);
                // A row's lines are gathered into one chunk so that put keeps them together,
                // whereas other bands go through put one line at a time.
                put(chunk, false);
            }
            continue;
        }
        const PrintRow record = builder.recordOf(band);
        for (const PrintLine& line : band.lines)
            put(builder.chunkFor(band, line, record, 0), band.kind == BandKind::Title);
    }
    // When only title lines, or nothing at all, reached the last page, the header is still placed
    // there after them.
    if (headerDue) place(layout.pages.last(), header, y);
    numberPages(layout);
    return layout;
}

}  // namespace

PrintLayout PrintLayouter::layout(const PrintDocument& document) {
    const Builder builder(document);
    // The roll flag of the page geometry alone decides between one continuous page and fixed
    // sheets.
    return document.page().roll ? layoutRoll(document, builder) : layoutSheets(document, builder);
}
