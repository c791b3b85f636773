#include "reports/collection/jiezhangdanfrm.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/datepicker.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

Tjiezhangdan::Tjiezhangdan(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("jiezhangdan"));
    setWindowTitle(QStringLiteral("打印结账单"));
    start_ = datePicker(QStringLiteral("DateTimePicker1"), this);
    end_ = datePicker(QStringLiteral("DateTimePicker2"), this);
    start_->setDate(context_.clock.today());
    end_->setDate(context_.clock.today());
    auto* printButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("打印"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("开始日期"), start_);
    dates->addRow(QStringLiteral("结束日期"), end_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(footButtons({printButton, quit}));

    connect(printButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { print(); }));
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

void Tjiezhangdan::setPeriod(const QDate& start, const QDate& end) {
    start_->setDate(start);
    end_->setDate(end);
}

void Tjiezhangdan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    start_->setFocus();
}

void Tjiezhangdan::print() {
    figures_ = SettlementBill(context_).print(start_->date(), end_->date());
}
