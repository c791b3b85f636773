/*
 * Shows the member types in a grid and routes its edit, delete and add buttons to the shared edit
 * dialog, MemberTypes and a new-type form. The grid gets its statement on an opening show. Later
 * member changes reach it through membersChanged, which reloads only once a statement exists. Edit
 * copies the current row into the edit dialog before showing it over this list.
 */
#include "members/records/leibiefrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/records/kaleibiexiugaifrm.h"
#include "members/records/membertypes.h"
#include "members/records/xinleibiefrm.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

Tleibie::Tleibie(Context& context, Tkaleibiexiugai* editDialog, QWidget* parent)
    : QDialog(parent), context_(context), editDialog_(editDialog) {
    setObjectName(QStringLiteral("leibie"));
    setWindowTitle(QStringLiteral("会员类型设置"));
    // A dialog made here is this list's child and goes when the list is freed. The QPointer member
    // turns null if an outside dialog is destroyed first, which edit() checks.
    if (!editDialog_) editDialog_ = new Tkaleibiexiugai(context_, this);

    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    grid_ = new FooterGrid(
        context_.db, context_.prompt,
        {{QStringLiteral("会员类型"), QStringLiteral("会员类型"), K::Text, F::None, {}},
         {QStringLiteral("折扣"), QStringLiteral("折扣"), K::Number, F::None, {}}},
        this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    auto* editButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("修改"), this);
    auto* removeButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("删除"), this);
    auto* addButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("新增"), this);
    auto* quit = formButton(QStringLiteral("BitBtn4"), QStringLiteral("退出"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(footButtons({editButton, removeButton, addButton, quit}));
    resize(360, 400);

    Prompt& prompt = context_.prompt;
    connect(editButton, &QPushButton::clicked, this, guardedSlot(prompt, [this] { edit(); }));
    connect(removeButton, &QPushButton::clicked, this, guardedSlot(prompt, [this] { remove(); }));
    connect(addButton, &QPushButton::clicked, this, guardedSlot(prompt, [this] { add(); }));
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(&context_.events, &ShopEvents::membersChanged, this,
            guardedSlot(prompt, [this] { reload(); }));
}

void Tleibie::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events for which opensWindow is false leave the grid's rows as they are.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] {
        grid_->setStatement(MemberTypes::listStatement(), {}, QStringLiteral("id"));
    });
}

void Tleibie::reload() {
    // Before the first show there is no statement, so an early membersChanged does nothing.
    if (grid_->hasStatement()) grid_->reload();
}

void Tleibie::edit() {
    if (!grid_->hasCurrentRow() || !editDialog_) return;
    // A NULL discount becomes an empty edit text rather than a formatted number.
    const QVariant discount = grid_->currentValue(QStringLiteral("折扣"));
    editDialog_->Edit1->setText(grid_->currentValue(QStringLiteral("会员类型")).toString());
    editDialog_->ComboBox1->setEditText(
        discount.isNull() ? QString() : DecimalText::format(discount.toDouble()));
    execOver(*editDialog_, this);
}

void Tleibie::remove() {
    const QVariant id = grid_->currentValue(QStringLiteral("id"));
    // An empty grid gives no valid id and a NULL key is skipped. Any refresh after the delete
    // comes from membersChanged, not from here.
    if (!id.isValid() || id.isNull()) return;
    MemberTypes(context_).remove(id.toLongLong());
}

void Tleibie::add() {
    Txinleibie form(context_, this);
    form.exec();
}
