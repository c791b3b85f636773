#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <vector>

// How much room a text of one font takes on paper, in millimetres. A printer hints each
// glyph to its own grid of dots, so the same line prints up to two per cent wider on a
// receipt printer of 180 or 203 dpi than at 1200 dpi: the widest of the usual printer
// resolutions counts, so that a layout made once fits whichever printer draws it.
class PrintMetrics {
  public:
    explicit PrintMetrics(const QFont& font);

    qreal widthMm(const QString& text) const;
    qreal lineHeightMm() const { return lineHeightMm_; }

  private:
    struct AtResolution {
        QFontMetricsF metrics;
        qreal mmPerDot;
    };
    std::vector<AtResolution> resolutions_;
    qreal lineHeightMm_ = 0;
    // A report repeats its dates, times and names on every page, a ticket its labels.
    mutable QHash<QString, qreal> widths_;
};
