#pragma once

#include <QByteArray>

#include "platform/ui/gridsnapshot.h"

// A grid as an HTML table (UTF-8), for the ".htm" export.
namespace HtmlExport {

QByteArray htm(const GridSnapshot& grid);

}  // namespace HtmlExport
