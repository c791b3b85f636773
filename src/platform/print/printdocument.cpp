/*
 * Implements the builders of the print model and the document's sum and band list. All cell
 * factories go through one helper that fills in source, label, key and stretch. Only sum also sets
 * a row set, and the number and date sources carry no key. Lines come out as cell lines, rules or
 * bar codes; a bar code holds its payload as its only cell. The document totals a column by
 * parsing decimal text, and it appends bands by value, handing back a reference to the stored
 * copy.
 */
#include "platform/print/printdocument.h"

#include "platform/sys/decimaltext.h"

namespace {
PrintCell makeCell(PrintCell::Source source, const QString& label, const QString& key,
                   qreal stretch) {
    PrintCell cell;
    cell.source = source;
    cell.label = label;
    cell.key = key;
    cell.stretch = stretch;
    return cell;
}
}  // namespace

// For a Text cell the text is stored as the label, since the layouter prints the label followed by
// the resolved text, and a Text cell resolves to nothing.
PrintCell PrintCell::text(const QString& text, qreal stretch) {
    return makeCell(Source::Text, text, {}, stretch);
}

PrintCell PrintCell::value(const QString& label, const QString& name, qreal stretch) {
    return makeCell(Source::Value, label, name, stretch);
}

// The column goes into key, the same member that value() uses for the value name; the two are told
// apart only by source.
PrintCell PrintCell::field(const QString& label, const QString& column, qreal stretch) {
    return makeCell(Source::Field, label, column, stretch);
}

PrintCell PrintCell::sum(const QString& label, const QString& rowSet, const QString& column,
                         qreal stretch) {
    // The row set is left empty unless the caller gives one; at layout time an empty row set falls
    // back to the band's own row set.
    PrintCell cell = makeCell(Source::Sum, label, column, stretch);
    cell.rowSet = rowSet;
    return cell;
}

PrintCell PrintCell::lineNumber(qreal stretch) {
    return makeCell(Source::LineNumber, {}, {}, stretch);
}

PrintCell PrintCell::pageNumber(qreal stretch) {
    return makeCell(Source::PageNumber, {}, {}, stretch);
}

PrintCell PrintCell::pageCount(qreal stretch) {
    return makeCell(Source::PageCount, {}, {}, stretch);
}

PrintCell PrintCell::printedAt(const QString& label, qreal stretch) {
    return makeCell(Source::PrintedAt, label, {}, stretch);
}

PrintLine PrintLine::of(const QList<PrintCell>& cells, qreal fontPt, bool bold) {
    PrintLine line;
    line.cells = cells;
    line.fontPt = fontPt;
    line.bold = bold;
    return line;
}

// A rule keeps the default font and has no cells: only its kind is read when laying it out.
PrintLine PrintLine::rule() {
    PrintLine line;
    line.kind = Kind::Rule;
    return line;
}

PrintLine PrintLine::barcode(const PrintCell& payload, qreal heightMm) {
    PrintLine line;
    line.kind = Kind::Barcode;
    line.cells = {payload};
    line.barHeightMm = heightMm;
    return line;
}

PrintDocument::PrintDocument(QString title, PageGeometry page)
    : title_(std::move(title)), page_(page) {}

// An unknown row set yields no rows, so the result is zero formatted as text. Rows whose text does
// not parse add zero. For example, rows holding 12.5, "abc" and 3 give 15.5.
QString PrintDocument::sum(const QString& rowSet, const QString& column) const {
    double total = 0;
    for (const PrintRow& row : rows_.value(rowSet))
        total += DecimalText::parse(row.value(column)).value_or(0);
    return DecimalText::format(total);
}

// The reference returned points into bands_, so lines added through it end up in the document.
PrintBand& PrintDocument::addBand(BandKind kind, const QString& rowSet) {
    PrintBand band;
    band.kind = kind;
    band.rowSet = rowSet;
    bands_.append(band);
    return bands_.last();
}
