/*
 * Looks up a card the way each of ten forms wants it, one Rule row per form in a static table.
 * lookup() trims as the row says, handles an empty card, refuses a lost card through
 * LostCardCheck, then reads the member row. Card issue reverses that last step and refuses a
 * number a member already has. entry() wraps lookup() into the CardEntry callbacks a card field
 * calls and maps each outcome to Refused, Found or Passed.
 */
#include "members/cards/membercardlookup.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <optional>

#include "platform/db/connection.h"

namespace {

using Form = MemberCardLookup::Form;
using Trigger = MemberCardLookup::Trigger;
using EmptyCard = MemberCardLookup::EmptyCard;
using Wording = LostCardCheck::Wording;

// Each row follows Rule's field order: form, trigger, trims, lost wording, missing, taken, empty
// handling, card field, empty focus, free focus, empties-card-when-missing. Only the password
// recovery row does not trim. Only recharge names an empty focus, and only card issue has a taken
// text and a free focus.
const std::array<MemberCardLookup::Rule, 10>& rules() {
    const QString noSuchCard = QStringLiteral("此卡号不存在!");
    const QString wrongCard = QStringLiteral("卡号不正确！");
    static const std::array<MemberCardLookup::Rule, 10> all = {{
        {Form::Tchongzhi,
         Trigger::Leave,
         true,
         Wording::Short,
         noSuchCard,
         {},
         EmptyCard::Skip,
         QStringLiteral("Edit2"),
         QStringLiteral("Edit11"),
         {},
         true},
        {Form::Tkamimaxiugai,
         Trigger::Leave,
         true,
         Wording::Short,
         noSuchCard,
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit1"),
         {},
         {},
         true},
        {Form::Tzhaohuimima,
         Trigger::Leave,
         false,
         Wording::Short,
         noSuchCard,
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit1"),
         {},
         {},
         true},
        {Form::Tdangejifen,
         Trigger::Leave,
         true,
         Wording::Short,
         wrongCard,
         {},
         EmptyCard::Skip,
         QStringLiteral("Edit1"),
         {},
         {},
         false},
        {Form::Tduihuan,
         Trigger::Leave,
         true,
         Wording::Short,
         wrongCard,
         {},
         EmptyCard::Skip,
         QStringLiteral("Edit1"),
         {},
         {},
         false},
        {Form::Tshouyi,
         Trigger::Enter,
         true,
         Wording::ReuseHint,
         QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！"),
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit1"),
         {},
         {},
         true},
        {Form::Tquyi,
         Trigger::Enter,
         true,
         Wording::ReuseHint,
         QStringLiteral("该卡号不存在！"),
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit2"),
         {},
         {},
         false},
        {Form::Tqiankuanjiezhang,
         Trigger::Enter,
         true,
         Wording::ReuseHint,
         wrongCard,
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit2"),
         {},
         {},
         false},
        {Form::Tpeijianxiaoshou,
         Trigger::Enter,
         true,
         Wording::ReuseHint,
         wrongCard,
         {},
         EmptyCard::Missing,
         QStringLiteral("Edit3"),
         {},
         {},
         true},
        {Form::Txinkafafang,
         Trigger::Leave,
         true,
         Wording::ShortFullWidth,
         {},
         QStringLiteral("该卡号已经存在！"),
         EmptyCard::Skip,
         QStringLiteral("Edit6"),
         {},
         QStringLiteral("Edit1"),
         true},
    }};
    return all;
}

}  // namespace

const MemberCardLookup::Rule& MemberCardLookup::rule(Form form) {
    for (const Rule& r : rules())
        if (r.form == form) return r;
    return rules().front();  // every Form has its row
}

QString MemberCardLookup::cardText(Form form, const QString& text) {
    return rule(form).trims ? text.trimmed() : text;
}

// A refused card is emptied unless it is a missing-card refusal on a form whose row keeps it. On
// Tquyi an unknown card is missing, the row's flag is false, and so the field keeps the number.
// Card issue has no missing text and empties on any refusal.
bool MemberCardLookup::emptiesCard(Form form, const Refused& refused) {
    const Rule& r = rule(form);
    return r.missing.isEmpty() || !refused.missing || r.emptiesCardWhenMissing;
}

MemberCardLookup::Outcome MemberCardLookup::lookup(Form form, const QString& text) const {
    const Rule& r = rule(form);
    const QString card = cardText(form, text);
    // An empty card never reaches the lost check or the query. Forms that skip it pass on with
    // their empty focus; card issue skips with no focus. The other forms get the not-found
    // refusal, marked missing.
    if (card.isEmpty()) {
        if (r.empty == EmptyCard::Skip) return NoMember{r.emptyFocus};
        return Refused{{kNoticeCaption, r.missing, Prompt::Icon::Error, r.cardField}, true};
    }
    // The lost refusal leaves missing false, so emptiesCard() always clears the field after it.
    if (std::optional<Refusal> lost = LostCardCheck(db_).check(card, r.lost, r.cardField))
        return Refused{*lost};

    std::optional<QSqlRecord> member;
    db_.read(QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"), {card},
             [&member](QSqlQuery& query) {
                 if (query.next()) member = query.record();
             });
    // Card issue wants the number free. A found row is refused with the taken text, with missing
    // left false. An absent row passes on with the focus moved to the name field.
    if (form == Form::Txinkafafang) {
        if (member) return Refused{{kNoticeCaption, r.taken, Prompt::Icon::Error, r.cardField}};
        return NoMember{r.freeFocus};
    }
    if (!member)
        return Refused{{kNoticeCaption, r.missing, Prompt::Icon::Error, r.cardField}, true};
    return CardHolder::fromRecord(*member);
}

CardEntry MemberCardLookup::entry(Form form, std::function<void(const CardHolder&)> found) const {
    CardEntry entry;
    entry.onEnter = rule(form).trigger == Trigger::Enter;
    entry.cardText = [form](const QString& typed) { return cardText(form, typed); };
    // The lambda holds a copy of this lookup, which shares the same Connection reference. The
    // entry therefore outlives the MemberCardLookup it came from, but not the connection.
    entry.lookUp = [cards = *this, form,
                    found = std::move(found)](const QString& card) -> CardEntry::Answer {
        const Outcome outcome = cards.lookup(form, card);
        if (const auto* refused = std::get_if<Refused>(&outcome))
            return CardEntry::Refused{*refused, emptiesCard(form, *refused), refused->missing};
        if (const auto* member = std::get_if<CardHolder>(&outcome)) {
            if (found) found(*member);
            return CardEntry::Found{};
        }
        // NoMember is the only alternative left here, so std::get cannot throw. On the member
        // branch the found callback runs before Found is returned.
        return CardEntry::Passed{std::get<NoMember>(outcome).focus};
    };
    return entry;
}
