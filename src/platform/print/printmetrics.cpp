/*
 * Measures text against one-pixel monochrome images whose dots per metre match each listed printer
 * resolution, so fonts are measured as they would be on that device. The constructor builds font
 * metrics for every resolution and keeps the largest line spacing in millimetres. widthMm takes
 * the widest advance across all resolutions and caches it per text.
 */
#include "platform/print/printmetrics.h"

#include <QImage>
#include <algorithm>

namespace {

// Thermal receipt printers (180, 203, 300 dpi), office printers (600) and the PDF output
// (1200).
constexpr int kPrinterDpis[] = {180, 203, 300, 600, 1200};

constexpr qsizetype kKeptWidths = 20000;

// The images are built once, on the first call; a resolution is looked up by its position in the
// list.
const QImage& deviceAt(int dpi) {
    static const std::vector<QImage> devices = [] {
        std::vector<QImage> images;
        for (const int d : kPrinterDpis) {
            QImage image(1, 1, QImage::Format_Mono);
            // Example: 203 / 0.0254 = 7992.1, which is rounded to 7992 dots per metre.
            image.setDotsPerMeterX(qRound(d / 0.0254));
            image.setDotsPerMeterY(qRound(d / 0.0254));
            images.push_back(image);
        }
        return images;
    }();
    return devices[std::find(std::begin(kPrinterDpis), std::end(kPrinterDpis), dpi) -
                   std::begin(kPrinterDpis)];
}

}  // namespace

PrintMetrics::PrintMetrics(const QFont& font) {
    for (const int dpi : kPrinterDpis) {
        // At 203 dpi one dot is 25.4 / 203, about 0.125 mm.
        resolutions_.push_back({QFontMetricsF(font, &deviceAt(dpi)), 25.4 / dpi});
        lineHeightMm_ = std::max(lineHeightMm_, resolutions_.back().metrics.lineSpacing() *
                                                    resolutions_.back().mmPerDot);
    }
}

qreal PrintMetrics::widthMm(const QString& text) const {
    if (const auto known = widths_.constFind(text); known != widths_.constEnd()) return *known;
    // The widths of a long report's texts are not kept past it.
    if (widths_.size() >= kKeptWidths) widths_.clear();
    qreal widest = 0;
    for (const AtResolution& r : resolutions_)
        widest = std::max(widest, r.metrics.horizontalAdvance(text) * r.mmPerDot);
    widths_.insert(text, widest);
    return widest;
}
