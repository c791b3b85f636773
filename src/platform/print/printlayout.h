#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A document laid out on its pages, in millimetres from each page's top left corner:
// what the painter draws and what the capture backend records.
struct PlacedText {
    QRectF rectMm;
    QString text;
    qreal fontPt = 9;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    int lineOfCell = 0;  // 0 for the first line of a cell's text, 1 for the next it wraps onto
};

struct PlacedBarcode {
    QRectF rectMm;
    QString payload;
    QList<int> moduleWidths;  // bar, space, bar, ... in modules
    qreal moduleMm = 0.25;
};

struct LaidOutPage {
    QSizeF sizeMm;
    QList<PlacedText> texts;
    QList<QLineF> rulesMm;
    QList<PlacedBarcode> barcodes;
};

struct PrintLayout {
    QString title;
    bool roll = false;
    QList<LaidOutPage> pages;

    // Every text of every page, in the order laid out.
    QStringList texts() const;
};
