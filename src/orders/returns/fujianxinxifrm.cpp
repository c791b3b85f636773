/*
 * Builds one read-only edit per kFields entry, laid out two to a grid row. setRow copies each
 * edit's text from the item-list column its entry names. Every time the window opens, the payment
 * field is coloured by its text and focus moves to the tag field.
 */
#include "orders/returns/fujianxinxifrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"

namespace {

// Pairs a caption with the index of the item-list cell that setRow reads for it.
struct Field {
    const char* caption;
    int column;  // of the item list
};

// Two columns of fields, as the window shows them.
const Field kFields[] = {
    {"付款情况", 3}, {"服务项目", 12}, {"单号", 1},     {"附件", 13},       {"牌号", 2},
    {"折前价", 14},  {"卡号", 4},      {"折扣", 15},    {"姓名", 5},        {"折后价", 16},
    {"电话", 8},     {"数量", 17},     {"物品名称", 9}, {"总价格", 18},     {"颜色", 10},
    {"收件日期", 6}, {"品牌", 11},     {"收件时间", 7}, {"备注(瑕疵)", 19},
};

}  // namespace

Tfujianxinxi::Tfujianxinxi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fujianxinxi"));
    setWindowTitle(QStringLiteral("准备付件物品的详细信息"));
    auto* grid = new QGridLayout;
    int n = 0;
    for (const Field& f : kFields) {
        auto* edit = new QLineEdit(this);
        // Named Edit1 to Edit19 in kFields order.
        edit->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
        edit->setReadOnly(true);
        auto* label = new QLabel(QString::fromUtf8(f.caption), this);
        label->setBuddy(edit);
        // Entry n goes to row n/2, with its label in column 0 or 2 and its edit just to the right;
        // e.g. entry 3 (附件) lands in row 1, columns 2 and 3.
        grid->addWidget(label, n / 2, (n % 2) * 2);
        grid->addWidget(edit, n / 2, (n % 2) * 2 + 1);
        fields_ << edit;
        ++n;
    }
    // Indexes 0 and 4 are the 付款情况 and 牌号 entries, so reordering kFields must move these indexes
    // too.
    payment_ = fields_.at(0);
    tag_ = fields_.at(4);
    auto* close = formButton(QStringLiteral("BitBtn1"), QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(footButtons({close}));
}

void Tfujianxinxi::setRow(const QStringList& cells) {
    for (int i = 0; i < fields_.size(); ++i)
        fields_.at(i)->setText(cells.value(kFields[i].column).trimmed());
}

void Tfujianxinxi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Colour and focus are reset only when opensWindow accepts the event.
    if (!opensWindow(event)) return;
    // Only the exact text 已付款 shows blue; any other text, blank included, shows red.
    const bool paid = payment_->text() == QStringLiteral("已付款");
    payment_->setStyleSheet(paid ? QStringLiteral("color: rgb(0, 0, 255);")
                                 : QStringLiteral("color: rgb(255, 0, 0);"));
    enterField(tag_);
}
