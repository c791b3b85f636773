#pragma once

#include <QStringList>
#include <string>

#include "platform/print/printlayout.h"

// What a customer holding a printed paper would object to, read off its layout: a
// text cut off by its cell on a printer of a given resolution, two texts that touch,
// a number or word broken across lines. Each check lists what it found, one finding
// a line, and is empty when the paper is fine.
namespace PaperCheck {

// Texts that a printer of this resolution draws wider than their place, as "text (page
// n): overflow mm": the painter cuts them off there.
std::string clipped(const PrintLayout& layout, int dpi);
// Pairs of texts side by side with less than `gapMm` between them, as "left|right".
std::string touching(const PrintLayout& layout, qreal gapMm = 0.5);
// Places where one line of a cell ends and its next line begins inside one run of
// digits, Latin letters and their signs, as "end|start".
std::string splitRuns(const PrintLayout& layout);
// The words that no single text holds whole.
std::string brokenWords(const PrintLayout& layout, const QStringList& words);

// The page drawn by the page painter on an image of this resolution, saved as PNG.
QString renderPng(const LaidOutPage& page, int dpi, const QString& path);

}  // namespace PaperCheck
