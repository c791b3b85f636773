/*
 * Lets the user tick members and sends them one message. setRows fills the table from the given
 * rows, with a check box in the card column of each row. Each opening ticks all rows or none,
 * following the select-all choice stored in context_.settings, and toggling "全选" stores the new
 * choice. "确定发送" collects the ticked rows' phones, sends the message through
 * SmsSender::sendInBatches under guarded(), and then always closes.
 */
#include "members/sms/duanxinhuiyuanfrm.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "members/sms/smspickersettings.h"
#include "members/sms/smssender.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/ticklist.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// The column order here must match the order of the cells built in setRows.
const QStringList kTitles = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"),
                             QStringLiteral("会员类型"), QStringLiteral("联系电话"),
                             QStringLiteral("卡内金额"), QStringLiteral("积分"),
                             QStringLiteral("起用日期")};

}  // namespace

Tduanxinhuiyuan::Tduanxinhuiyuan(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      list_(new QTableWidget(0, static_cast<int>(kTitles.size()), this)),
      ticks_(new TickList(list_, TickList::Click::Box)),
      selectAll_(new QCheckBox(QStringLiteral("全选"), this)) {
    setObjectName(QStringLiteral("duanxinhuiyuan"));
    setWindowTitle(QStringLiteral("请选择要发送短信的会员"));
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setHorizontalHeaderLabels(kTitles);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of 20 pixels, which the user cannot resize.
    list_->verticalHeader()->setDefaultSectionSize(20);
    list_->verticalHeader()->hide();
    selectAll_->setObjectName(QStringLiteral("CheckBox1"));
    selectAll_->setToolTip(QStringLiteral("全选/全不选"));
    ticks_->setSelectAllBox(selectAll_);
    connect(ticks_, &TickList::allToggled, this,
            [this](bool ticked) { SmsPickerSettings::setSelectAll(context_.settings, ticked); });

    auto* sendButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定发送"), this);
    auto* cancelButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("取消发送"), this);
    connect(sendButton, &QPushButton::clicked, this, &Tduanxinhuiyuan::send);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* foot = footButtons({sendButton, cancelButton});
    foot->insertWidget(0, selectAll_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(foot);
    resize(760, 480);
}

void Tduanxinhuiyuan::setRows(const QList<SmsMemberRow>& rows, const QString& message) {
    // Kept so that a ticked row index maps back to its member's phone.
    rows_ = rows;
    message_ = message;
    // clearContents keeps the headers; setRowCount then drops or adds rows to match the new list.
    list_->clearContents();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SmsMemberRow& row = rows.at(r);
        const QStringList cells = {row.card,    row.name,   row.type, row.phone,
                                   row.balance, row.points, row.since};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // User-checkable: the list ticks a row whose box is clicked (TickList::Click::Box).
            if (c == 0) {
                // Only the first column, the card number, is checkable; it starts unticked until
                // showEvent applies the stored select-all.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            list_->setItem(r, c, item);
        }
    }
}

QStringList Tduanxinhuiyuan::tickedPhones() const {
    QStringList phones;
    // Table row r is rows_.at(r), because setRows built the table in rows_ order.
    for (int r : ticks_->tickedRows()) phones << rows_.at(r).phone;
    return phones;
}

void Tduanxinhuiyuan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Each opening applies the stored choice to every row, replacing ticks left from the previous
    // show.
    ticks_->setAllTicked(SmsPickerSettings::selectAll(context_.settings));
}

void Tduanxinhuiyuan::send() {
    // A failed batch stops the rest; the picker closes either way, so that pressing
    // again cannot send the batches already sent a second time.
    guarded(context_.prompt,
            [this] { SmsSender(context_).sendInBatches(tickedPhones(), message_); });
    accept();
}
