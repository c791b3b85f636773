#pragma once

#include <QByteArray>

#include "platform/ui/gridsnapshot.h"

// A grid as an RTF table; every character beyond ASCII is written as a Unicode
// escape, so the file is plain ASCII and the Chinese text survives any reader.
namespace RtfExport {

QByteArray rtf(const GridSnapshot& grid);
// One text as RTF (braces, backslashes and non-ASCII escaped).
QByteArray escape(const QString& text);

}  // namespace RtfExport
