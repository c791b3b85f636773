/*
 * Lays out the settlement bill dialog as a date range above the 打印 and 退出 buttons. 打印 runs
 * print(), which builds and prints the bill for the chosen dates through SettlementBill and keeps
 * the figures for figures().
 */
#include "reports/collection/jiezhangdanfrm.h"

#include <QDateEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/daterangefields.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tjiezhangdan::Tjiezhangdan(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("jiezhangdan"));
    setWindowTitle(QStringLiteral("打印结账单"));
    dates_ = new DateRangeFields(DateRangeFields::Setup::startAndEnd(), this);
    dates_->reset(context_.clock.today(), false);
    auto* printButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("打印"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dates_);
    layout->addLayout(footButtons({printButton, quit}));

    connect(printButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { print(); }));
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

QDateEdit* Tjiezhangdan::DateTimePicker1() const { return dates_->fromPicker(); }
QDateEdit* Tjiezhangdan::DateTimePicker2() const { return dates_->toPicker(); }

// Writes the pickers directly, so a caller can set its own range before showing the dialog.
void Tjiezhangdan::setPeriod(const QDate& start, const QDate& end) {
    dates_->fromPicker()->setDate(start);
    dates_->toPicker()->setDate(end);
}

void Tjiezhangdan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus moves to the start date only on a show that opensWindow accepts, not on every
    // showEvent.
    if (!opensWindow(event)) return;
    dates_->fromPicker()->setFocus();
}

void Tjiezhangdan::print() {
    // Each print replaces the figures kept from the previous one.
    figures_ = SettlementBill(context_).print(dates_->from(), dates_->to());
}
