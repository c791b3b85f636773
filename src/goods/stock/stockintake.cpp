/*
 * Turns a typed intake entry into a checked plan and writes it to the database. prepare trims
 * every text. For new goods it checks the code, the name and that the code is not yet in the
 * catalogue; it then parses the three numbers and holds them, and the totals, under the money
 * limit. apply writes the intake record, then either inserts the goods row or rewrites a listed
 * row's details and adds to its stock. run sends the entry through CommandRunner::perform, which
 * returns either a Plan or a Stop. The dialogs' own checks, newCodeIsFree and lookUp, read the
 * catalogue directly and show their own message box.
 */
#include "goods/stock/stockintake.h"

#include "goods/stock/goodscatalogue.h"
#include "goods/stock/goodsedit.h"
#include "goods/stock/goodsstock.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

QString trimmedInPlace(QString& text) {
    // Trims the caller's string itself, not a copy; prepare relies on this when it walks its list
    // of field pointers.
    text = text.trimmed();
    return text;
}

// An empty number field counts as 0, and shows so.
void zeroIfEmpty(QString& text) {
    // Runs after trimming in prepare, so a field holding only spaces also becomes "0".
    if (text.isEmpty()) text = QStringLiteral("0");
}

// Parses a price or quantity as typed; a text that is no number is refused by name
// before anything is written.
std::optional<Refusal> parseInto(const QString& label, const QString& text, double& value) {
    // On failure `value` keeps what it had (the Plan's 0). The Refusal gets no focus field, so the
    // dialog is refused as a whole.
    const std::optional<double> parsed = DecimalText::parse(text);
    if (!parsed)
        return Refusal{applicationTitle(),
                       QStringLiteral("%1“%2”不是有效的数字！没有保存任何数据。").arg(label, text),
                       Prompt::Icon::Error};
    value = *parsed;
    return std::nullopt;
}

}  // namespace

// Shown by newCodeIsFree when the operator leaves the code field.
QString StockIntake::codePresentOnLeaving() {
    // clang-format off
    return QStringLiteral("该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品增加库存数量”按钮！或者直接在商品表格里用右键菜单点“已有商品增加库存数量”！");
    // clang-format on
}

// Shown by prepare when a save finds the new code already in the catalogue.
QString StockIntake::codePresentAtSave() {
    // clang-format off
    return QStringLiteral("该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品增加库存数量”按钮！或者直接在商品表格里用右键菜单点“增加库存数量”！");
    // clang-format on
}

// Shown by lookUp when the typed code matches no goods row.
QString StockIntake::codeNotFound() {
    return QStringLiteral(
        "库存中没有该商品编号(条形码)，如果您要增加新商品，请点“增加新商品”按钮！");
}

bool StockIntake::newCodeIsFree(QString& code) {
    trimmedInPlace(code);
    // An empty code passes here because prepare refuses it at save. Only a code the catalogue
    // finds is refused, and the caller's string is left trimmed either way.
    if (code.isEmpty() || !GoodsCatalogue::find(context_.db, code)) return true;
    context_.prompt.message(kNoticeCaption, codePresentOnLeaving(), Prompt::Icon::Error);
    return false;
}

std::optional<GoodsRow> StockIntake::lookUp(const QString& typed) {
    // Only a trimmed copy is looked up; the caller's text stays as typed.
    std::optional<GoodsRow> row = GoodsCatalogue::find(context_.db, typed.trimmed());
    if (!row) context_.prompt.message(QStringLiteral("错误"), codeNotFound(), Prompt::Icon::Error);
    return row;
}

// These names are the focus values a refusal carries. The dialogs compare Outcome::focus() against
// them to choose which field to clear or enter.
QString StockIntake::codeField() { return QStringLiteral("Edit1"); }

QString StockIntake::nameField() { return QStringLiteral("Edit2"); }

StockIntake::Result StockIntake::createGoods(const IntakeEntry& entry) {
    return run(entry, Goods::New);
}

StockIntake::Result StockIntake::addStock(const IntakeEntry& entry) {
    return run(entry, Goods::Listed);
}

StockIntake::Result StockIntake::run(const IntakeEntry& entry, Goods goods) {
    // A Stop carries the refusal and the entry as the checks left it. A Plan means the save went
    // through, so the outcome is an empty Outcome with the plan's shown entry.
    const auto carried = CommandRunner::perform(context_, *this, entry, goods);
    if (const Stop* stop = std::get_if<Stop>(&carried)) return {*stop, stop->shown};
    return {Outcome{}, std::get<Plan>(carried).shown};
}

std::variant<StockIntake::Plan, StockIntake::Stop> StockIntake::prepare(const IntakeEntry& typed,
                                                                        Goods goods) const {
    // Works on a copy so that every refusal can hand back the entry as far as the checks got. For
    // example, it comes back trimmed, but with empty numbers still empty, when the name is
    // missing.
    IntakeEntry entry = typed;
    const auto refused = [&entry](Outcome why) { return Stop(std::move(why), entry); };
    for (QString* text : {&entry.code, &entry.name, &entry.costPrice, &entry.salePrice,
                          &entry.quantity, &entry.unit, &entry.remark})
        trimmedInPlace(*text);

    // For new goods the order is code, then name, then a catalogue lookup. So only a non-empty
    // code reaches the database. Listed goods are not looked up here; apply checks their row.
    if (goods == Goods::New) {
        if (entry.code.isEmpty())
            return refused(refusal(QStringLiteral("请填写商品编号(条形码)！"), codeField()));
        if (entry.name.isEmpty())
            return refused(refusal(QStringLiteral("请填写商品名称！"), nameField()));
        if (GoodsCatalogue::find(context_.db, entry.code))
            return refused(refusal(codePresentAtSave(), codeField()));
    } else if (entry.code.isEmpty()) {
        return refused(refusal(QStringLiteral("请填写商品编号(条形码)后回车！"), codeField()));
    }

    // Blanks become "0" only after the code and name checks pass. That is why a missing-name
    // refusal still shows the blanks.
    for (QString* text : {&entry.costPrice, &entry.salePrice, &entry.quantity}) zeroIfEmpty(*text);

    Plan plan;
    plan.goods = goods;
    // Parsed in the order cost, sale, quantity; only the first bad field is reported.
    if (auto why = parseInto(QStringLiteral("进价"), entry.costPrice, plan.costPrice))
        return refused(*why);
    if (auto why = parseInto(QStringLiteral("售价"), entry.salePrice, plan.salePrice))
        return refused(*why);
    if (auto why = parseInto(QStringLiteral("入库数量"), entry.quantity, plan.quantity))
        return refused(*why);
    // The prices and the intake's totals, as written.
    for (const double amount : {plan.costPrice, plan.salePrice, plan.costPrice * plan.quantity,
                                plan.salePrice * plan.quantity})
        if (const auto why = MoneyLimit::exceeded(amount)) return refused(refusal(*why));
    // The plan keeps the trimmed texts; the numbers were parsed from the same trimmed texts above.
    plan.code = entry.code;
    plan.name = entry.name;
    plan.unit = entry.unit;
    plan.remark = entry.remark;
    plan.date = entry.date;
    // The operator comes from the session at prepare time, not from the entry.
    plan.operatorCode = context_.session.operatorCode();
    plan.shown = entry;
    return plan;
}

void StockIntake::apply(Tx& tx, const Plan& plan) {
    // The record is written for both kinds of goods, before the goods row. Totals are price times
    // quantity, rounded by round6; for example, cost 2.5 and quantity 3 store a total cost of 7.5.
    tx.insert(QStringLiteral("商品入库记录"),
              {{QStringLiteral("商品编号"), plan.code},
               {QStringLiteral("总进价"), DecimalText::round6(plan.costPrice * plan.quantity)},
               {QStringLiteral("总售价"), DecimalText::round6(plan.salePrice * plan.quantity)},
               {QStringLiteral("商品名称"), plan.name},
               {QStringLiteral("单位"), plan.unit},
               {QStringLiteral("进价"), plan.costPrice},
               {QStringLiteral("售价"), plan.salePrice},
               {QStringLiteral("数量"), plan.quantity},
               {QStringLiteral("日期"), SqlValues::date(plan.date)},
               {QStringLiteral("经手人"), plan.operatorCode},
               {QStringLiteral("备注"), plan.remark}});
    if (plan.goods == Goods::New) {
        // The only time the stock is written whole: the quantity of the first intake.
        ShopEvents::markGoods(tx);
        // The new row's stock starts at this intake's quantity. The return skips the listed-goods
        // writes below.
        tx.insert(QStringLiteral("商品管理"), {{QStringLiteral("商品编号"), plan.code},
                                               {QStringLiteral("商品名称"), plan.name},
                                               {QStringLiteral("单位"), plan.unit},
                                               {QStringLiteral("进价"), plan.costPrice},
                                               {QStringLiteral("售价"), plan.salePrice},
                                               {QStringLiteral("数量"), plan.quantity}});
        return;
    }
    // Prices, name and unit are those of this intake, even for a quantity of 0.
    GoodsEdit::writeDetails(tx, {plan.code, plan.name, plan.unit, plan.costPrice, plan.salePrice});
    // The code's row is checked only after the details are written and before the quantity is
    // added. add then grows the stock by plan.quantity inside the same transaction.
    GoodsStock::requireOneRow(tx, plan.code);
    GoodsStock::add(tx, plan.code, plan.quantity);
}
