/*
 * Loads members from a sheet. importSheet hands the path, sheet, key column and the ten titles to
 * ExcelSheetImport, which calls back once per row, and each row is passed, with this object, to
 * CommandRunner::conclude, which as a friend can reach the private prepare and apply. prepare
 * reads and checks the cells and apply inserts the member. A SheetImportError thrown by either,
 * for a bad number, amount or date or a card already stored, ends the whole run, while one
 * ShopEvents batch spans every row.
 */
#include "members/cardissue/memberimportsheet.h"

#include <QRegularExpression>

#include "members/records/discountrule.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/export/sheetimporterror.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

// A refused row's text names its card; the front end names the row.
QString atCard(const QString& card) { return QStringLiteral("卡号“%1”：").arg(card); }

}  // namespace

QString MemberImportSheet::keyColumn() { return QStringLiteral("会员卡号"); }

QStringList MemberImportSheet::columns() {
    return {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("身份证号"),
            QStringLiteral("联系电话"), QStringLiteral("地址"),     QStringLiteral("会员类型"),
            QStringLiteral("折扣"),     QStringLiteral("起用日期"), QStringLiteral("卡内金额"),
            QStringLiteral("密码")};
}

// The separator is captured and the backreference requires the same one twice, so text mixing '-'
// and '/' fails; a time after the date is matched and dropped. A month 13 or a 30 February matches
// the pattern but builds an invalid QDate, so nothing is returned.
std::optional<QDate> MemberImportSheet::parseDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})(?: \\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

// The titles are passed so the sheet can be checked against them, with the prompt from the
// context.
int MemberImportSheet::importSheet(const QString& path, const QString& sheetName) {
    const QStringList titles = columns();
    const ExcelSheetImport::Request request{path, sheetName, keyColumn(), titles, &context_.prompt};
    int imported = 0;
    // Member lists follow the rows imported once, also those before a failing row.
    const ShopEvents::Batch batch(context_.events);
    // Each row on its own transaction: a failing row leaves the rows before it imported.
    ExcelSheetImport::run(request, [this, &imported](const ExcelSheetImport::Row& row) {
        // Only rows whose outcome is done are counted; a row with an empty card comes back from
        // prepare as Outcome::cancelled.
        if (CommandRunner::conclude(context_, *this, row).done()) ++imported;
    });
    return imported;
}

std::variant<MemberImportSheet::Plan, Outcome> MemberImportSheet::prepare(
    const ExcelSheetImport::Row& row) const {
    // Cells are looked up by the same titles columns() lists, given here as UTF-8 literals.
    auto cell = [&row](const char* title) { return row.value(QString::fromUtf8(title)); };
    const QString card = cell("会员卡号").trimmed();
    // A blank card, such as an empty trailing row, is skipped without an error, so it never stops
    // the import.
    if (card.isEmpty()) return Outcome::cancelled();
    const QString at = atCard(card);
    const QString discountText = cell("折扣");
    const QString balanceText = cell("卡内金额");
    const QString dateText = cell("起用日期");
    // A blank discount means 10. Text that does not parse, for example "八", throws with the cell
    // as typed, untrimmed.
    const std::optional<double> discount =
        discountText.trimmed().isEmpty() ? 10.0 : DecimalText::parse(discountText);
    if (!discount)
        throw SheetImportError(at + QStringLiteral("折扣“%1”不是一个数字").arg(discountText));
    // Above 10 every later price would be a surcharge, 0 would make it free.
    if (const auto why = DiscountRule::outOfRange(*discount)) throw SheetImportError(at + *why);
    // A blank balance means 0; a parsed one must still pass MoneyLimit before the row goes on.
    const std::optional<double> balance =
        balanceText.trimmed().isEmpty() ? 0.0 : DecimalText::parse(balanceText);
    if (!balance)
        throw SheetImportError(at + QStringLiteral("卡内金额“%1”不是一个数字").arg(balanceText));
    if (const auto why = MoneyLimit::exceeded(*balance)) throw SheetImportError(at + *why);
    // A blank date takes today from the context's clock; any other text must satisfy parseDate.
    const std::optional<QDate> date = dateText.trimmed().isEmpty()
                                          ? std::optional<QDate>(context_.clock.today())
                                          : parseDate(dateText);
    if (!date)
        throw SheetImportError(at + QStringLiteral("起用日期“%1”不是一个日期").arg(dateText));
    // Fields follow Plan's declaration order, so the ten values must stay in that order. Texts are
    // trimmed here, while the numbers stay unrounded until apply.
    return Plan{card,
                cell("会员姓名").trimmed(),
                cell("身份证号").trimmed(),
                cell("联系电话").trimmed(),
                cell("地址").trimmed(),
                cell("会员类型").trimmed(),
                *discount,
                *date,
                *balance,
                cell("密码").trimmed()};
}

void MemberImportSheet::apply(Tx& tx, Plan& plan) const {
    ShopEvents::markMembers(tx);
    // A card taken is found in the row's own transaction and stops the import there.
    if (tx.scalar(QStringLiteral("SELECT 1 FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {plan.card})
            .isValid())
        throw SheetImportError(atCard(plan.card) + QStringLiteral("该卡号已经存在"));
    // Discount and balance go through DecimalText::round6 and the date through SqlValues::date; a
    // new member starts with 0 points.
    tx.insert(QStringLiteral("会员信息"),
              {{QStringLiteral("会员卡号"), plan.card},
               {QStringLiteral("会员姓名"), plan.name},
               {QStringLiteral("身份证号"), plan.idNumber},
               {QStringLiteral("联系电话"), plan.phone},
               {QStringLiteral("地址"), plan.address},
               {QStringLiteral("会员类型"), plan.type},
               {QStringLiteral("折扣"), DecimalText::round6(plan.discount)},
               {QStringLiteral("起用日期"), SqlValues::date(plan.since)},
               {QStringLiteral("卡内金额"), DecimalText::round6(plan.balance)},
               {QStringLiteral("密码"), plan.password},
               {QStringLiteral("积分"), 0}});
}
