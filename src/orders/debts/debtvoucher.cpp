/*
 * Lays out the 补收款凭证 print document in three bands. A centred title band holds the shop name. A
 * head band holds the date, card, holder, phone, balance and collected amount, followed by the
 * balance after between rules. A foot band holds the ticket footer. Only a 120 mm ticket sets the
 * head cells two to a line; any other width gives each cell its own line.
 */
#include "orders/debts/debtvoucher.h"

#include "platform/sys/datetexts.h"
#include "shell/common/tickettemplate.h"

namespace {

PrintCell text(const QString& label, const QString& value) {
    return PrintCell::text(label + value);
}

}  // namespace

PrintDocument DebtVoucher::document(const TicketTemplate& ticket, const Data& data) {
    const bool wide = ticket.widthMm == 120;
    // The standard 120 mm layout keeps 5.5 mm on the left.
    PrintDocument doc(QStringLiteral("补收款凭证"), ticket.page(5.5));
    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(data.shopName).centred()}, 10, true))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("补收款凭证")).centred()}, 11, true))
        .add(PrintLine::rule());

    const PrintCell date = text(QStringLiteral("日期:"), DateTexts::shortDate(data.date));
    const PrintCell card = text(QStringLiteral("卡号:"), data.card);
    const PrintCell name = text(QStringLiteral("姓名:"), data.name);
    const PrintCell phone = text(QStringLiteral("电话："), data.phone);
    const PrintCell balance = text(QStringLiteral("卡内金额："), data.balance);
    const PrintCell amount = text(QStringLiteral("补收金额:"), data.amount);
    PrintBand& head = doc.addBand(BandKind::Head);
    if (wide) {
        head.add(PrintLine::of({date, card}))
            .add(PrintLine::of({name, phone}))
            .add(PrintLine::of({balance, amount}));
    } else {
        for (const PrintCell& cell : {date, card, name, phone, balance, amount})
            head.add(PrintLine::of({cell}));
    }
    // Whatever the width, the balance after closes the head between two rules.
    head.add(PrintLine::rule())
        .add(PrintLine::of({text(QStringLiteral("卡内余额:"), data.balanceAfter)}, 10, true))
        .add(PrintLine::rule());

    doc.addBand(BandKind::Foot)
        .add(PrintLine::of({PrintCell::text(data.footer)}))
        .add(PrintLine::of({PrintCell::text(QString())}));
    return doc;
}
