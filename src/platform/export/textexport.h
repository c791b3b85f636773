#pragma once

#include <QByteArray>

#include "platform/ui/gridsnapshot.h"

// Plain-text exports of a grid: tab-separated text and CSV, UTF-8 with a byte-order
// mark so that spreadsheet programs read the Chinese titles correctly.
namespace TextExport {

QByteArray txt(const GridSnapshot& grid);
QByteArray csv(const GridSnapshot& grid);

}  // namespace TextExport
