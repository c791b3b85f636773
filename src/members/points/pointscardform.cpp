/*
 * Shared dialog for the single-member points gift and the redemption. The Kind given at
 * construction picks the titles, the labels and the card lookup's form. A CardFieldLookup on the
 * card field fills in name, phone, points and balance, and it clears them on a lost card. A hidden
 * finder lists members matching part of card, name or phone; picking one writes the card and
 * reruns the lookup. Save passes the typed texts to PointsGift and shows back the trimmed texts it
 * returns. On success the form is emptied for the next member.
 */
#include "members/points/pointscardform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "members/cards/cardholder.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"

namespace {

// Fields get object names here, and PointsGift's refusals name these to set focus. Display-only
// fields are read-only.
QLineEdit* field(const QString& name, QWidget* parent, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

}  // namespace

PointsCardForm::PointsCardForm(Context& context, PointsGift::Kind kind, QWidget* parent)
    : QDialog(parent), context_(context), kind_(kind) {
    const bool gift = kind == PointsGift::Kind::Gift;
    setWindowTitle(gift ? QStringLiteral("单个会员赠送积分") : QStringLiteral("积分兑换"));
    keepFromEscape(this);

    Edit1 = field(QStringLiteral("Edit1"), this);
    Edit2 = field(QStringLiteral("Edit2"), this, true);
    Edit3 = field(QStringLiteral("Edit3"), this, true);
    Edit4 = field(QStringLiteral("Edit4"), this, true);
    Edit6 = field(QStringLiteral("Edit6"), this, true);
    Edit5 = field(QStringLiteral("Edit5"), this);
    // Only digits and points can be typed, so no minus sign reaches the save. A text such as
    // "1.2.3" still passes and is left to PointsGift's number check.
    Edit5->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit5));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the remark instead of inserting a tab character.
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumHeight(70);

    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    SpeedButton1 =
        speedButton(QStringLiteral("SpeedButton1"), QStringLiteral("模糊查找会员"), this);
    SpeedButton2 = speedButton(QStringLiteral("SpeedButton2"), QStringLiteral("退出"), this);
    // The finder by keyboard too: the speed button takes no focus, so its key, like its
    // click, leaves the card field without a look-up.
    SpeedButton1->setShortcut(QKeySequence::Find);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each add call takes the next row, so the call order is the on-screen order. The finder
    // button shares row 0 with the card field.
    auto add = [&](const QString& label, QWidget* widget) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(widget, row++, 1);
    };
    add(QStringLiteral("会员卡号 (回车)"), Edit1);
    grid->addWidget(SpeedButton1, 0, 2);
    add(QStringLiteral("会员姓名"), Edit2);
    add(QStringLiteral("联系电话"), Edit3);
    add(QStringLiteral("现有积分"), Edit4);
    add(QStringLiteral("卡内金额"), Edit6);
    add(gift ? QStringLiteral("赠送积分") : QStringLiteral("兑换积分"), Edit5);
    add(gift ? QStringLiteral("赠送说明") : QStringLiteral("兑换说明"), Memo1);

    finderPanel = new QGroupBox(QStringLiteral("请双击选中的会员"), this);
    finderPanel->setObjectName(QStringLiteral("Panel1"));
    auto* searchBox = new QGroupBox(QStringLiteral("卡号、姓名、电话包含"), finderPanel);
    Edit13 = field(QStringLiteral("Edit13"), searchBox);
    (new QVBoxLayout(searchBox))->addWidget(Edit13);
    QList<GridColumn> columns;
    for (const QString& name :
         {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("联系电话")}) {
        GridColumn column;
        column.field = column.title = name;
        columns << column;
    }
    // The grid gets the shop database and the prompt. search() supplies the statement it shows.
    finderGrid = new FooterGrid(context_.db, context_.prompt, columns, finderPanel);
    finderGrid->setObjectName(QStringLiteral("DBGridEh1"));
    auto* closeFinder = formButton(QStringLiteral("BitBtn2"), QStringLiteral("关闭"), finderPanel);
    auto* finderLayout = new QVBoxLayout(finderPanel);
    finderLayout->addWidget(searchBox);
    finderLayout->addWidget(finderGrid, 1);
    finderLayout->addLayout(footButtons({closeFinder}));
    finderPanel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(finderPanel, 1);
    layout->addLayout(footButtons({BitBtn1, SpeedButton2}));

    const MemberCardLookup::Form form =
        gift ? MemberCardLookup::Form::Tdangejifen : MemberCardLookup::Form::Tduihuan;
    // A found member fills the display fields and sends focus to the amount.
    const auto found = [this](const CardHolder& member) { fill(member); };
    lookup_ =
        new CardFieldLookup(context_, MemberCardLookup(context_.db).entry(form, found), Edit1);
    connect(lookup_, &CardFieldLookup::refused, this, [this](const CardEntry::Refused& refused) {
        // A lost card empties the card only; a number without a member keeps it.
        if (refused.missing) clearMember();
    });

    auto* chain = new EnterFocusChain(this);
    // Enter walks from the card to the amount, then the remark, then the Save button.
    chain->link(Edit1, Edit5);
    chain->link(Edit5, Memo1);
    chain->link(Memo1, BitBtn1);
    // In the finder, Enter goes from the filter to the list and takes the member there,
    // as a double click does.
    chain->link(Edit13, finderGrid->view());
    chain->onEnter(finderGrid->view(), [this] { pickFromFinder(); });

    connect(BitBtn1, &QPushButton::clicked, this, &PointsCardForm::save);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &PointsCardForm::openFinder);
    connect(closeFinder, &QPushButton::clicked, finderPanel, &QWidget::hide);
    // Each keystroke in the filter reruns the search. Errors go to the prompt instead of escaping
    // the slot.
    connect(Edit13, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    connect(finderGrid, &FooterGrid::rowActivated, this, &PointsCardForm::pickFromFinder);
}

void PointsCardForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening resets the long-lived dialog, so no earlier member shows.
    if (!opensWindow(event)) return;
    Edit1->clear();
    clearMember();
    finderPanel->hide();
    Edit1->setFocus();
}

void PointsCardForm::clearMember() {
    // The card field is not cleared here. That lets the refusal handler keep a number that has no
    // member.
    for (QLineEdit* edit : {Edit2, Edit3, Edit4, Edit5, Edit6}) edit->clear();
    Memo1->clear();
}

void PointsCardForm::fill(const CardHolder& member) {
    Edit2->setText(member.name);
    Edit3->setText(member.phone);
    Edit6->setText(DecimalText::format(member.balance));
    Edit4->setText(DecimalText::format(member.points));
    Edit5->setFocus();
}

void PointsCardForm::openFinder() {
    guarded(context_.prompt, [this] {
        // The card empties while the finder is open; pickFromFinder writes it again.
        Edit1->clear();
        finderPanel->show();
        // Clearing an already empty filter emits no textChanged, so the list is filled here. A
        // non-empty filter is refreshed by the clear on the next line, which emits textChanged.
        if (Edit13->text().isEmpty()) search();
        Edit13->clear();
        Edit13->setFocus();
    });
}

void PointsCardForm::search() {
    const SqlStatement s = MemberQuickSearch::statement(Edit13->text());
    finderGrid->setStatement(s.sql, s.values);
}

void PointsCardForm::pickFromFinder() {
    guarded(context_.prompt, [this] {
        // Enter or a double click with no current row does nothing.
        if (!finderGrid->hasCurrentRow()) return;
        Edit1->setText(finderGrid->currentValue(QStringLiteral("会员卡号")).toString().trimmed());
        finderPanel->hide();
        // The lookup runs just as if the card had been typed, so fill() or the refusal handler
        // follows.
        lookup_->run();
    });
}

void PointsCardForm::save() {
    guarded(context_.prompt, [this] {
        // Entry fields are in order: card, name, amount, remark.
        PointsGift::Entry entry{Edit1->text(), Edit2->text(), Edit5->text(), Memo1->toPlainText()};
        const PointsGift::Result result = PointsGift(context_).save(kind_, entry);
        // The trimmed texts are written back whether or not the save succeeded, so the operator
        // sees what was judged.
        Edit1->setText(result.entry.card);
        Edit2->setText(result.entry.name);
        Edit5->setText(result.entry.amount);
        Memo1->setPlainText(result.entry.remark);
        if (!result.outcome.done()) {
            if (auto* target = findChild<QWidget*>(result.outcome.focus())) target->setFocus();
            return;
        }
        // On success the form empties for the next member, with focus back on the card.
        Edit1->clear();
        clearMember();
        Edit1->setFocus();
    });
}
