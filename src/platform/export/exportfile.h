#pragma once

#include <QString>

#include "platform/ui/gridsnapshot.h"

// Writes a grid to a file of one export kind, through a temporary file that replaces
// the target only when everything was written. Throws std::runtime_error on failure.
namespace ExportFile {

QByteArray contents(const GridSnapshot& grid, int kind);
void write(const QString& path, const GridSnapshot& grid, int kind);

}  // namespace ExportFile
