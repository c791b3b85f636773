/*
 * Defines a dialog that is built once and reused for each item. edit loads the row and the pick
 * lists into the widgets, runs the dialog modally through execOver, and returns the six texts
 * trimmed, but only if "保存" set confirmed_. showEvent clears confirmed_ and puts the focus on the
 * brand box each time the window opens. Tab and Enter both go brand, colour, accessories, remarks,
 * name, phone, then save. The dialog reads and writes no data itself.
 */
#include "reports/records/wanshanfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"

namespace {

QComboBox* pickBox(const char* objectName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    // Editable boxes let the operator type a value that is not in the pick list.
    makeEditable(box);
    return box;
}

void fill(QComboBox* box, const QStringList& values, const QString& text) {
    // The boxes outlive each showing, so clearing them first keeps the lists from piling up.
    box->clear();
    box->addItems(values);
    // Set after addItems, so the row's own value shows even if it is missing from the list. For
    // example, with colours {红, 蓝} and a stored colour of 白, the box offers 红 and 蓝 but shows 白.
    box->setEditText(text);
}

}  // namespace

Twanshan::Twanshan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wanshan"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("修改/完善收件信息"));
    // Only a title and a close box. Closing through the box rejects, like "退出", so edit returns
    // nothing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* itemBox = new QGroupBox(this);
    item_ = new QLabel(itemBox);
    item_->setObjectName(QStringLiteral("Label7"));
    service_ = new QLabel(itemBox);
    service_->setObjectName(QStringLiteral("Label8"));
    brand_ = pickBox("ComboBox2", itemBox);
    colour_ = pickBox("ComboBox1", itemBox);
    accessories_ = pickBox("ComboBox3", itemBox);
    remarks_ = new QPlainTextEdit(itemBox);
    remarks_->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the remarks instead of typing a tab character into them.
    remarks_->setTabChangesFocus(true);

    auto* itemGrid = new QGridLayout(itemBox);
    itemGrid->addWidget(new QLabel(QStringLiteral("物品名称:"), itemBox), 0, 0);
    itemGrid->addWidget(item_, 0, 1);
    itemGrid->addWidget(new QLabel(QStringLiteral("服务项目:"), itemBox), 0, 2);
    itemGrid->addWidget(service_, 0, 3);
    itemGrid->addWidget(new QLabel(QStringLiteral("品牌"), itemBox), 1, 0);
    itemGrid->addWidget(brand_, 1, 1);
    itemGrid->addWidget(new QLabel(QStringLiteral("颜色"), itemBox), 1, 2);
    itemGrid->addWidget(colour_, 1, 3);
    itemGrid->addWidget(new QLabel(QStringLiteral("附件"), itemBox), 2, 0);
    itemGrid->addWidget(accessories_, 2, 1, 1, 3);
    // Keeps the label level with the top of the multi-line remarks.
    itemGrid->addWidget(new QLabel(QStringLiteral("备注(瑕疵)"), itemBox), 3, 0, Qt::AlignTop);
    itemGrid->addWidget(remarks_, 3, 1, 1, 3);
    // Columns 1 and 3 hold the values and share any extra width.
    itemGrid->setColumnStretch(1, 1);
    itemGrid->setColumnStretch(3, 1);

    auto* customerBox = new QGroupBox(QStringLiteral("顾客信息"), this);
    name_ = new QLineEdit(customerBox);
    name_->setObjectName(QStringLiteral("Edit1"));
    phone_ = new QLineEdit(customerBox);
    phone_->setObjectName(QStringLiteral("Edit2"));
    auto* customerRow = new QHBoxLayout(customerBox);
    customerRow->addWidget(new QLabel(QStringLiteral("顾客姓名"), customerBox));
    customerRow->addWidget(name_, 1);
    customerRow->addWidget(new QLabel(QStringLiteral("联系电话"), customerBox));
    customerRow->addWidget(phone_, 1);

    save_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemBox);
    layout->addWidget(customerBox);
    layout->addLayout(footButtons({save_, quit}));
    resize(520, 340);

    // The chain starts at the brand box because the item and service are read-only labels.
    setTabOrder(brand_, colour_);
    setTabOrder(colour_, accessories_);
    setTabOrder(accessories_, remarks_);
    setTabOrder(remarks_, name_);
    setTabOrder(name_, phone_);
    setTabOrder(phone_, save_);
    setTabOrder(save_, quit);
    auto* enter = new EnterFocusChain(this);
    enter->chain({brand_, colour_, accessories_, remarks_, name_, phone_, save_});
    enter->press(save_, save_);

    connect(save_, &QPushButton::clicked, this, [this] {
        // Set before accept, because edit reads it after execOver returns.
        confirmed_ = true;
        accept();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// load clears confirmed_, so an earlier save never carries over into this call.
std::optional<ItemInfo> Twanshan::edit(const ItemInfoRow& row, const ItemInfoLists& lists) {
    load(row, lists);
    execOver(*this);
    if (!confirmed_) return std::nullopt;
    return typed().trimmed();
}

void Twanshan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Cleared again here so that a showing not started by edit also begins unconfirmed.
    confirmed_ = false;
    enterField(brand_);
}

void Twanshan::load(const ItemInfoRow& row, const ItemInfoLists& lists) {
    confirmed_ = false;
    // The stored texts are trimmed before they are shown, and the item and service the same way.
    const ItemInfo info = row.info.trimmed();
    item_->setText(row.item.trimmed());
    service_->setText(row.service.trimmed());
    fill(colour_, lists.colours, info.colour);
    fill(brand_, lists.brands, info.brand);
    fill(accessories_, lists.accessories, info.accessories);
    remarks_->setPlainText(info.remarks);
    name_->setText(info.customerName);
    phone_->setText(info.phone);
}

ItemInfo Twanshan::typed() const {
    // The braces fill ItemInfo's fields in declaration order, so this list must stay colour,
    // brand, accessories, remarks, name, phone.
    return {colour_->currentText(),  brand_->currentText(), accessories_->currentText(),
            remarks_->toPlainText(), name_->text(),         phone_->text()};
}
