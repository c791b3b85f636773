/*
 * A two-option debt prompt. showEvent resets the selection to the first option and the result to
 * unconfirmed and "收". Only the 确定 handler sets confirmed and maps the ticked option to "收" or
 * "不收". 退出 rejects and leaves confirmed false.
 */
#include "orders/returns/qiankuantishifrm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"

namespace {

const QString kCollect = QStringLiteral("收");
const QString kLeave = QStringLiteral("不收");

QLabel* redLine(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return label;
}

}  // namespace

Tqiankuantishi::Tqiankuantishi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qiankuantishi"));
    setWindowTitle(QStringLiteral("欠款提示，请您选择"));
    auto* first = redLine(
        "Label1", QStringLiteral("准备付件的物品有欠款，请您选择是直接在这里收取欠款，"), this);
    auto* second =
        redLine("Label2", QStringLiteral("还是直接付件，以后在“欠款统一结账”里统一补收？"), this);
    choice_ = new RadioGroup(QStringLiteral("请选择"),
                             {QStringLiteral("收取欠款"),
                              QStringLiteral("不收取欠款直接付件，以后在“欠款统一结账”里收取")},
                             this);
    choice_->setObjectName(QStringLiteral("RzRadioGroup1"));
    ok_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(choice_);
    layout->addLayout(footButtons({ok_, quit}));

    // Picking an option moves focus straight to 确定.
    connect(choice_, &RadioGroup::itemClicked, this, [this] { ok_->setFocus(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        // Index 1, the second option, means "不收"; every other index counts as "收".
        collectChoice_ = choice_->itemIndex() == 1 ? kLeave : kCollect;
        accept();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Tqiankuantishi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Reset on each opening, so a result from an earlier showing never carries over into a new
    // one.
    collectChoice_ = kCollect;
    confirmed_ = false;
    choice_->setItemIndex(0);
}
