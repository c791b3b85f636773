/*
 * Builds the confirmation dialog that shows four bold values of the order in a captioned group
 * above two footer buttons; setSummary fills the values before each showing. "核对无误，继续" sets
 * confirmed_ and accepts, "有错误，重新修改" clears it and rejects. Each show that opens the window resets
 * confirmed_ to false and focuses the continue button, so a dialog reused for later saves never
 * carries an earlier answer.
 */
#include "orders/receiving/shoujiantishifrm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"

namespace {

// Copies the label's own font and changes only its weight, so the value text stays the label's
// size and family.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

Tshoujiantishi::Tshoujiantishi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("shoujiantishi"));
    const QString caption = QStringLiteral("本次收件具体信息，请核对");
    setWindowTitle(caption);
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    amount_ = valueLabel("Label2", group);
    customer_ = valueLabel("Label3", group);
    payment_ = valueLabel("Label8", group);
    pickup_ = valueLabel("Label12", group);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("本次消费："), amount_);
    form->addRow(QStringLiteral("顾客类型："), customer_);
    form->addRow(QStringLiteral("付款情况："), payment_);
    form->addRow(QStringLiteral("取件方式："), pickup_);

    auto* ok = formButton(QStringLiteral("BitBtn1"), QStringLiteral("核对无误，继续"), this);
    auto* back = formButton(QStringLiteral("BitBtn3"), QStringLiteral("有错误，重新修改"), this);
    // Kept so showEvent can put the focus back on it at every opening.
    continue_ = ok;
    connect(ok, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    connect(back, &QPushButton::clicked, this, [this] {
        confirmed_ = false;
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(footButtons({ok, back}));
}

void Tshoujiantishi::setSummary(const ParameterDialogs::ReceiptSummary& summary) {
    amount_->setText(summary.amount);
    customer_->setText(summary.customer);
    payment_->setText(summary.payment);
    pickup_->setText(summary.pickup);
}

void Tshoujiantishi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only an opening show resets the answer and the focus; other shows keep both as they were.
    if (!opensWindow(event)) return;
    confirmed_ = false;
    continue_->setFocus();
}
