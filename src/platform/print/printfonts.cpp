/*
 * Builds the print font for a point size and weight, with families tried in the listed order.
 */
#include "platform/print/printfonts.h"

#include <QStringList>

namespace PrintFonts {

QFont font(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("sans-serif")});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace PrintFonts
