#include "shell/testticket.h"

PrintDocument TestTicket::document(const TicketTemplate& ticket) {
    // The 120 mm test ticket keeps 5 mm on the left in both sets.
    PrintDocument doc(QStringLiteral("小票打印测试"), ticket.page(5.0));
    const QString indent = ticket.widthMm == 58 ? QStringLiteral(" ") : QStringLiteral("   ");
    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(
            indent + QStringLiteral("恭喜！%1MM宽度打印机可以正常打印！").arg(ticket.widthMm))}));
    return doc;
}
