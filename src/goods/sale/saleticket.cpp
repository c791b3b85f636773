/*
 * Loads and lays out the goods sale ticket. load reads, inside the caller's transaction, every
 * 商品销售记录 row of one sale number in id order, the first 小票 shop row and, when a card is given, that
 * member's row. Each row becomes printable text with its two date columns formatted. document
 * builds a PrintDocument in one of three layouts: 120 mm, 58 mm, or any other width, which shares
 * the narrow heading's stacked lines but prints a line's figures beside its name. value cells read
 * the named values set from Data, while field cells read columns of their band's row set.
 */
#include "goods/sale/saleticket.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/tx.h"
#include "shell/printing/ticketrow.h"

namespace {

// The names of the three row sets that setRows fills and addBand binds each band to.
const QString kLines = QStringLiteral("明细");
const QString kShop = QStringLiteral("小票");
const QString kMember = QStringLiteral("会员信息");

// The sale date and the member's start date print as the shop writes dates.
const QStringList kDateColumns = {QStringLiteral("日期"), QStringLiteral("起用日期")};

PrintRow rowText(const QSqlRecord& record) { return ticketRowText(record, kDateColumns); }

// field prints a column of the band's row, value a named value from setValue, and text its label
// alone.
PrintCell field(const char* label, const char* column, qreal stretch = 1) {
    return PrintCell::field(QString::fromUtf8(label), QString::fromUtf8(column), stretch);
}

PrintCell value(const char* label, const char* name, qreal stretch = 1) {
    return PrintCell::value(QString::fromUtf8(label), QString::fromUtf8(name), stretch);
}

PrintCell text(const char* label, qreal stretch = 1) {
    return PrintCell::text(QString::fromUtf8(label), stretch);
}

PrintLine line(const QList<PrintCell>& cells) { return PrintLine::of(cells); }

}  // namespace

SaleTicket::Data SaleTicket::load(Tx& tx, const QString& saleNumber,
                                  const std::optional<QString>& memberCard) {
    Data data;
    // Lines come back in id order, giving the ticket's line order.
    tx.read(QStringLiteral("SELECT * FROM \"商品销售记录\" WHERE \"编号\" = ? ORDER BY \"id\""),
            {saleNumber},
            [&data](QSqlQuery& lines) { data.lines = ticketRowsText(lines, kDateColumns); });
    tx.read(QStringLiteral("SELECT * FROM \"小票\" LIMIT 1"), {}, [&data](QSqlQuery& shop) {
        // An empty 小票 table leaves data.shop empty, and the title then starts with an empty shop
        // name.
        if (shop.next()) data.shop = rowText(shop.record());
    });
    data.title120 = data.shop.value(QStringLiteral("店铺")) + QStringLiteral("商品销售单");
    // Without a card, as for a walk-in customer, data.member stays empty and the balance and card
    // points print blank.
    if (memberCard)
        tx.read(QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"),
                {memberCard->trimmed()}, [&data](QSqlQuery& member) {
                    if (member.next()) data.member = rowText(member.record());
                });
    return data;
}

PrintDocument SaleTicket::document(const TicketTemplate& ticket, const Data& data) {
    // Widths are compared exactly, so 80 mm, for instance, is neither and takes the middle layout.
    const bool wide = ticket.widthMm == 120;
    const bool narrow = ticket.widthMm == 58;
    PrintDocument doc(QStringLiteral("商品销售单"),
                      wide ? ticket.page(std::nullopt, 5, 10) : ticket.page(std::nullopt, 5.5, 15));
    doc.setRows(kLines, data.lines);
    doc.setRows(kShop, {data.shop});
    // Always one row, empty when no member was found, so the totals band has a row to print.
    doc.setRows(kMember, {data.member});
    const std::pair<const char*, QString> values[] = {
        {"卡号", data.card},
        {"姓名", data.name},
        {"电话", data.phone},
        {"合计", data.total},
        {"折扣", data.discount},
        {"实收", data.discounted},
        {"积分", data.points},
        {"标题", data.title120},
        {"经手人",
         data.lines.isEmpty() ? QString() : data.lines.first().value(QStringLiteral("经手人"))}};
    for (const auto& [name, text] : values) doc.setValue(QString::fromUtf8(name), text);

    PrintBand& title = doc.addBand(BandKind::Title, kShop);
    if (wide) {
        // Wide tickets print the one title line built in load; other widths print the shop name
        // and a fixed heading on two lines.
        title.add(PrintLine::of({value("", "标题").centred()}, 12, true));
    } else {
        title.add(PrintLine::of({field("", "店铺").centred()}, 10))
            .add(PrintLine::of({text("商品销售单").centred()}, 12, true));
    }

    // Each band is filled before the next is added: adding one moves the others. The
    // amount columns hold a figure such as 12345.67 at every width: on 58 mm the figures
    // of a line go below its name.
    PrintBand& head = doc.addBand(BandKind::Head, kLines);
    if (wide) {
        head.add(line({field("单号:", "编号"), field("日期：", "日期")}))
            .add(line({value("卡号：", "卡号"), value("姓名:", "姓名"), value("电话：", "电话")}))
            .add(PrintLine::rule())
            .add(line({text("序号", 0.6), text("商品名称", 3), text("单价").right(),
                       text("数量").right(), text("折后金额", 1.4).right()}));
    } else {
        head.add(line({field("单号:", "编号")}))
            .add(line({field("日期:", "日期")}))
            .add(line({value("卡号:", "卡号")}))
            .add(line({value("姓名:", "姓名")}))
            .add(line({value("电话：", "电话")}))
            .add(PrintLine::rule());
        // On 58 mm the heading splits over two lines to match the two lines of each row below.
        if (narrow)
            head.add(line({text("", 0.7), text("商品名称", 4.3)}))
                .add(line(
                    {text("单价", 1.5).right(), text("数量").right(), text("折后", 1.5).right()}));
        else
            head.add(line({text("", 0.5), text("商品名称", 2.2), text("单价", 1.5).right(),
                           text("数量", 0.8).right(), text("折后", 1.5).right()}));
    }

    PrintBand& rows = doc.addBand(BandKind::Rows, kLines);
    if (wide)
        rows.add(
            line({PrintCell::lineNumber(0.6), field("", "商品名称", 3), field("", "售价").right(),
                  field("", "数量").right(), field("", "折后金额", 1.4).right()}));
    else if (narrow)
        rows.add(line({PrintCell::lineNumber(0.7), field("", "商品名称", 4.3)}))
            .add(line({field("", "售价", 1.5).right(), field("", "数量").right(),
                       field("", "折后金额", 1.5).right()}));
    else
        rows.add(line({PrintCell::lineNumber(0.5), field("", "商品名称", 2.2),
                       field("", "售价", 1.5).right(), field("", "数量", 0.8).right(),
                       field("", "折后金额", 1.5).right()}));

    // The balance and points after the sale; a walk-in customer has no member row.
    PrintBand& totals = doc.addBand(BandKind::Totals, kMember);
    totals.add(PrintLine::rule());
    if (wide) {
        // The same name "积分" comes from two sources: value gives this sale's points from Data,
        // field gives the member row's 积分 column.
        totals.add(line({value("经手人:", "经手人"), value("合计:", "合计")}))
            .add(line({value("折扣:", "折扣"), value("实收:", "实收"), field("余额:", "卡内金额")}))
            .add(line({value("本单增加积分:", "积分"), field("卡内积分:", "积分")}));
    } else {
        // Built once: 58 mm prints the handler first, other narrow widths print it after the
        // points.
        const PrintLine handler = line({value("经手人:", "经手人")});
        if (narrow) totals.add(handler);
        totals.add(line({value("合计:", "合计")}))
            .add(line({value("折扣:", "折扣")}))
            .add(line({value("实收:", "实收")}))
            .add(line({field("余额:", "卡内金额")}))
            .add(line({value("本单增加积分:", "积分")}))
            .add(line({field("卡内积分:", "积分")}));
        if (!narrow) totals.add(handler);
        totals.add(PrintLine::rule());
    }
    // The footer text is the 票尾 column of the shop row.
    doc.addBand(BandKind::PageFooter, kShop).add(line({field("", "票尾")}));
    return doc;
}
