/*
 * Maps the width and margin settings to one ticket layout, its component name and its roll-paper
 * page.
 */
#include "shell/common/tickettemplate.h"

std::optional<TicketTemplate> TicketTemplate::choose(const QString& width, const QString& margin,
                                                     bool has80mm) {
    TicketTemplate t;
    // Only margin "4" picks the standard set; any other text picks the narrow one.
    t.standard = margin == QLatin1String("4");
    // Without an 80 mm template, "80" becomes "76": choose("80", "4", false) gives widthMm 76 in
    // the standard set.
    const QString w = !has80mm && width == QLatin1String("80") ? QStringLiteral("76") : width;
    if (w == QLatin1String("58"))
        t.widthMm = 58;
    else if (w == QLatin1String("76"))
        t.widthMm = 76;
    else if (w == QLatin1String("80"))
        t.widthMm = 80;
    else if (w == QLatin1String("120"))
        t.widthMm = 120;
    else
        return std::nullopt;
    return t;
}

QString TicketTemplate::name() const {
    int number = 2;
    switch (widthMm) {
        case 58:
            number = 3;
            break;
        case 76:
            number = 2;
            break;
        case 80:
            number = 4;
            break;
        case 120:
            number = 1;
            break;
    }
    // The narrow set adds 100 to the number: 80 mm standard is RMReport4, narrow RMReport104; a
    // width outside the four keeps number 2.
    return QStringLiteral("RMReport%1").arg(standard ? number : number + 100);
}

PageGeometry TicketTemplate::page(std::optional<qreal> standardLeft120Mm, qreal rightMm,
                                  qreal bottomMm) const {
    qreal left = standard ? 4 : 2;
    // The 120 mm override is used only in the standard set and only when given; otherwise the
    // set's own 4 or 2 mm stays.
    if (standard && widthMm == 120 && standardLeft120Mm) left = *standardLeft120Mm;
    return PageGeometry::rollPaper(widthMm, left, 5, rightMm, bottomMm);
}
