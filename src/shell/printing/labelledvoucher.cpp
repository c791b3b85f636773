/*
 * Lays a voucher out in three bands: the caption and shop name centred in bold as the title, one
 * head line per label-value pair, and the footer under a rule.
 */
#include "shell/printing/labelledvoucher.h"

#include "shell/common/tickettemplate.h"

PrintDocument labelledVoucher(const TicketTemplate& ticket, const QString& caption,
                              const QString& shopName,
                              const QList<std::pair<QString, QString>>& lines,
                              const QString& footer) {
    PrintDocument doc(caption, ticket.page(5.5));
    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(caption).centred()}, 11, true))
        .add(PrintLine::of({PrintCell::text(shopName).centred()}, 10, true));
    PrintBand& body = doc.addBand(BandKind::Head);
    // Label and value are joined with nothing between them, so any separator must already end the
    // label.
    for (const auto& [label, value] : lines)
        body.add(PrintLine::of({PrintCell::text(label + value)}));
    doc.addBand(BandKind::Foot)
        .add(PrintLine::rule())
        .add(PrintLine::of({PrintCell::text(footer)}));
    return doc;
}
