#pragma once

#include <QFont>

// The font of everything printed: WenQuanYi Micro Hei first, because other CJK fonts
// lose their text in PDF output and without a CJK font Chinese vanishes silently.
namespace PrintFonts {
QFont font(qreal pointSize, bool bold);
}
