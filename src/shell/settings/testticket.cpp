/*
 * Builds the one-line printer test ticket on the template's page, with a 5 mm left margin.
 */
#include "shell/settings/testticket.h"

PrintDocument TestTicket::document(const TicketTemplate& ticket) {
    // The standard 120 mm test ticket keeps 5 mm on the left.
    PrintDocument doc(QStringLiteral("小票打印测试"), ticket.page(5.0));
    QString line;
    // Only 58, 80 and 120 have their own line; 76 and any other width fall to the default line.
    switch (ticket.widthMm) {
        case 58:
            line = QStringLiteral(" 恭喜！58MM宽度打印机可以正常打印！");
            break;
        case 80:
            line = QStringLiteral("   恭喜！80MM宽度打印机可以正常打印！");
            break;
        case 120:
            line = QStringLiteral("   恭喜！120MM宽度打印机可以正常打印！");
            break;
        default:
            line = QStringLiteral("   恭喜！76MM宽度打印机可以正常打印！");
            break;
    }
    doc.addBand(BandKind::Title).add(PrintLine::of({PrintCell::text(line)}));
    return doc;
}
