#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/print/pagegeometry.h"

// One cell of a printed line: a label followed by the text it resolves to (nothing, a
// value the caller passed in, a field of the current row, a sum over a row set, the
// line number, the page number, the page count or the printing date and time).
struct PrintCell {
    enum class Source { Text, Value, Field, Sum, LineNumber, PageNumber, PageCount, PrintedAt };

    Source source = Source::Text;
    QString label;
    QString key;     // value name, field name or summed field
    QString rowSet;  // the row set a sum runs over
    qreal stretch = 1;
    Qt::Alignment align = Qt::AlignLeft;

    static PrintCell text(const QString& text, qreal stretch = 1);
    static PrintCell value(const QString& label, const QString& name, qreal stretch = 1);
    static PrintCell field(const QString& label, const QString& column, qreal stretch = 1);
    static PrintCell sum(const QString& label, const QString& rowSet, const QString& column,
                         qreal stretch = 1);
    static PrintCell lineNumber(qreal stretch = 1);
    static PrintCell pageNumber(qreal stretch = 1);
    static PrintCell pageCount(qreal stretch = 1);
    static PrintCell printedAt(const QString& label, qreal stretch = 1);

    PrintCell& right() {
        align = Qt::AlignRight;
        return *this;
    }
    PrintCell& centred() {
        align = Qt::AlignHCenter;
        return *this;
    }
};

// One line of a band: cells side by side (widths in proportion to their stretch,
// long texts wrapped), a horizontal rule, or a Code 128 bar code without text.
struct PrintLine {
    enum class Kind { Cells, Rule, Barcode };

    Kind kind = Kind::Cells;
    QList<PrintCell> cells;  // a bar code line holds its payload in the first cell
    qreal fontPt = 9;
    bool bold = false;
    qreal barHeightMm = 10;

    static PrintLine of(const QList<PrintCell>& cells, qreal fontPt = 9, bool bold = false);
    static PrintLine rule();
    static PrintLine barcode(const PrintCell& payload, qreal heightMm = 10);
};

enum class BandKind {
    Title,       // once, at the top
    PageHeader,  // at the top of every page (on a roll: once)
    Head,        // once
    Rows,        // its lines once per row of its row set
    Totals,      // once
    Foot,        // once
    PageFooter,  // at the bottom of every page of a sheet; after the content on a roll
};

// A band of lines; fields outside a Rows band come from the first row of the band's
// row set, so a one-row set serves as a record (the shop row, the member).
struct PrintBand {
    BandKind kind = BandKind::Title;
    QString rowSet;
    QList<PrintLine> lines;

    PrintBand& add(const PrintLine& line) {
        lines.append(line);
        return *this;
    }
};

using PrintRow = QHash<QString, QString>;

// A document to print: the paper, its bands in order and the data they read (named
// row sets and values passed in by the caller), as a report template filled once.
class PrintDocument {
  public:
    PrintDocument() = default;
    PrintDocument(QString title, PageGeometry page);

    QString title() const { return title_; }
    const PageGeometry& page() const { return page_; }
    void setPage(const PageGeometry& page) { page_ = page; }

    QDateTime printedAt() const { return printedAt_; }
    void setPrintedAt(const QDateTime& at) { printedAt_ = at; }

    void setValue(const QString& name, const QString& text) { values_.insert(name, text); }
    QString value(const QString& name) const { return values_.value(name); }

    void setRows(const QString& rowSet, const QList<PrintRow>& rows) { rows_.insert(rowSet, rows); }
    QList<PrintRow> rows(const QString& rowSet) const { return rows_.value(rowSet); }
    // The sum of a column as decimal text; texts that are not numbers count as zero.
    QString sum(const QString& rowSet, const QString& column) const;

    // The reference holds until the next band is added: fill each band right away.
    PrintBand& addBand(BandKind kind, const QString& rowSet = {});
    const QList<PrintBand>& bands() const { return bands_; }

  private:
    QString title_;
    PageGeometry page_;
    QDateTime printedAt_;
    QHash<QString, QString> values_;
    QHash<QString, QList<PrintRow>> rows_;
    QList<PrintBand> bands_;
};
