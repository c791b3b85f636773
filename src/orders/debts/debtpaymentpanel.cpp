/*
 * A group box that collects the ticked debt of a list. open fills the amount from the rows_
 * callback and switches to card mode. The card field's lookup fills the member lines. Save builds
 * a DebtPayment::Request from rows_, the radio group, the card field and date_, runs
 * DebtPayment::save and writes its Result back into the fields. Only a done outcome hides the
 * panel and emits paid with the paid ids and the payer. Cancel just hides it.
 */
#include "orders/debts/debtpaymentpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/cards/membercardlookup.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"

namespace {

// Indexes of the radio group's two items, in the order they are added.
constexpr int kCash = 0;
constexpr int kCard = 1;

// Fields carry object names because save compares the card field's name with the outcome's focus.
QLineEdit* edit(const QString& name, bool readOnly, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    return field;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

DebtPaymentPanel::DebtPaymentPanel(Context& context, CardPayment::Caller caller, QWidget* parent)
    : QGroupBox(QStringLiteral("补收欠款"), parent), context_(context), caller_(caller) {
    setObjectName(QStringLiteral("GroupBox4"));

    auto* due = label(QStringLiteral("Label5"), QStringLiteral("需要补收的欠款："), this);
    amount_ = label(QStringLiteral("Label6"), QStringLiteral("0"), this);
    QFont big = amount_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    amount_->setFont(big);
    amount_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    mode_ = new RadioGroup(QStringLiteral("选择付款方式"),
                           {QStringLiteral("现金支付"), QStringLiteral("会员卡支付")}, this, 2);
    mode_->setObjectName(QStringLiteral("RzRadioGroup2"));

    cardGroup_ = new QGroupBox(QStringLiteral("会员卡支付"), this);
    cardGroup_->setObjectName(QStringLiteral("RzGroupBox1"));
    card_ = edit(QStringLiteral("Edit2"), false, cardGroup_);
    name_ = edit(QStringLiteral("Edit3"), true, cardGroup_);
    phone_ = edit(QStringLiteral("Edit4"), true, cardGroup_);
    balance_ = edit(QStringLiteral("Edit5"), true, cardGroup_);
    auto* enterHint = new QLabel(QStringLiteral("（回车）"), cardGroup_);
    enterHint->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto* cardGrid = new QGridLayout(cardGroup_);
    cardGrid->addWidget(new QLabel(QStringLiteral("卡号"), cardGroup_), 0, 0);
    cardGrid->addWidget(card_, 0, 1);
    cardGrid->addWidget(enterHint, 0, 2);
    cardGrid->addWidget(new QLabel(QStringLiteral("会员姓名"), cardGroup_), 1, 0);
    cardGrid->addWidget(name_, 1, 1, 1, 2);
    cardGrid->addWidget(new QLabel(QStringLiteral("联系电话"), cardGroup_), 2, 0);
    cardGrid->addWidget(phone_, 2, 1, 1, 2);
    cardGrid->addWidget(new QLabel(QStringLiteral("卡内金额"), cardGroup_), 3, 0);
    cardGrid->addWidget(balance_, 3, 1, 1, 2);

    save_ = formButton(QStringLiteral("BitBtn6"), QStringLiteral("保存"), this);
    auto* cancel = formButton(QStringLiteral("BitBtn5"), QStringLiteral("取消"), this);

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(due);
    amountRow->addWidget(amount_);
    amountRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(amountRow);
    layout->addWidget(mode_);
    layout->addWidget(cardGroup_);
    layout->addLayout(footButtons({save_, cancel}));

    // Debt settlement and the return desk each use their own lookup form.
    const MemberCardLookup::Form form = caller == CardPayment::Caller::DebtSettlement
                                            ? MemberCardLookup::Form::Tqiankuanjiezhang
                                            : MemberCardLookup::Form::Tquyi;
    // After a successful card lookup the member lines are filled and the focus moves to Save.
    const auto found = [this](const CardHolder& member) {
        showMember(member);
        save_->setFocus(Qt::OtherFocusReason);
    };
    new CardFieldLookup(context_, MemberCardLookup(context_.db).entry(form, found), card_);
    connect(mode_, &RadioGroup::itemClicked, this, [this](int index) { setMode(index); });
    // A database error thrown from save is caught and shown by the guarded slot.
    connect(save_, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] { save(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Starts hidden; open is what shows it.
    hide();
}

QString DebtPaymentPanel::amountText() const { return amount_->text(); }

// Without a rows_ callback the amount shows 0. Example: rows of 12.5 and 7.5 show 20.
void DebtPaymentPanel::updateAmount() {
    double total = 0;
    if (rows_)
        for (const DebtPayment::Item& item : rows_()) total += item.total;
    amount_->setText(DecimalText::format(DecimalText::round6(total)));
}

// Returns false, hidden, with an error box when the amount does not parse or is not above zero.
bool DebtPaymentPanel::open() {
    show();
    // Cash first, then card: the mode's handler always runs, so the panel opens in
    // card mode with empty card fields and the focus on the card.
    setMode(kCash);
    setMode(kCard);
    updateAmount();
    const std::optional<double> amount = DecimalText::parse(amount_->text());
    if (amount && *amount > 0) return true;
    hide();
    context_.prompt.message(QStringLiteral("提示"), DebtPayment::nothingToCollectText(),
                            Prompt::Icon::Error);
    return false;
}

// Every switch clears all four card fields, so a member shown for one card never stays after a
// mode change.
void DebtPaymentPanel::setMode(int index) {
    mode_->setItemIndex(index);
    clearCardFields();
    const bool card = index == kCard;
    cardGroup_->setEnabled(card);
    if (card) enterField(card_);
}

void DebtPaymentPanel::clearCardFields() {
    for (QLineEdit* field : {card_, name_, phone_, balance_}) field->clear();
}

void DebtPaymentPanel::showMember(const CardHolder& member) {
    name_->setText(member.name);
    phone_->setText(member.phone);
    balance_->setText(DecimalText::format(member.balance));
}

void DebtPaymentPanel::save() {
    DebtPayment::Request request;
    // rows_ is read here and again in updateAmount, so the shown amount follows the rows sent.
    if (rows_) request.items = rows_();
    request.mode = mode_->itemIndex() == kCash ? DebtPayment::Mode::Cash : DebtPayment::Mode::Card;
    request.card = card_->text();
    request.date = date_ ? date_() : QDate();
    // The amount shown is the amount collected.
    updateAmount();

    const DebtPayment::Result result = DebtPayment(context_, caller_).save(request);
    // Writes the trimmed card back only in card mode; cash leaves the field alone.
    if (request.mode == DebtPayment::Mode::Card) card_->setText(result.card);
    if (result.member) showMember(*result.member);
    // Any clearing the stop asks for empties only the card field.
    if (result.clears != CardPayment::Clear::None) card_->clear();
    // Focus returns to the card field only when the outcome names it.
    if (result.outcome.focus() == card_->objectName()) enterField(card_);
    // Refused or cancelled saves leave the panel open with its fields.
    if (!result.outcome.done()) return;
    hide();
    emit paid(result.paid, result.payerCard, result.payerName);
}
