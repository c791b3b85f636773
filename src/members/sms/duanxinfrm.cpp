/*
 * Edits the SMS gateway account, signature and automatic notices, and shows the account's
 * remaining messages. Each opening clears the fields and fills them from SmsSettings. Then, once
 * the dialog has been painted, it asks the gateway for the balance, but only if that read
 * succeeded. Save trims the fields, writes the trimmed values back into the widgets and runs
 * SmsSettingsSave. A successful save asks for the balance again, with the account as saved. A
 * failed one enters the field named by the outcome.
 */
#include "members/sms/duanxinfrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "members/sms/smssender.h"
#include "members/sms/smssettings.h"
#include "members/sms/smssettingssave.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// Object names let findChild locate a field from a save outcome's focus.
QLineEdit* edit(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

const char* const kNote =
    "说明：1、使用短信功能，电脑必须能够上网。"
    "2、短信平台对每条短信进行审核，您的短信签名在短信平台备案之前，短信可能会延迟发送。"
    "3、单个会员发送短信、多个会员群发短信和发送提醒充值短信，在“会员档案管理”窗口的“发送短信”按钮里。"
    "4、会员消费和充值后的自动提醒短信，在这里勾选并保存后才会发送。";

}  // namespace

Tduanxin::Tduanxin(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      account_(edit(QStringLiteral("Edit7"), this)),
      password_(edit(QStringLiteral("Edit6"), this)),
      signature_(edit(QStringLiteral("Edit8"), this)),
      consumption_(new QCheckBox(QStringLiteral("会员消费后自动发送提醒短信"), this)),
      recharge_(new QCheckBox(QStringLiteral("会员充值后自动发送提醒短信"), this)),
      remaining_(edit(QStringLiteral("Edit5"), this)) {
    setObjectName(QStringLiteral("duanxin"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("短信功能设置"));
    password_->setEchoMode(QLineEdit::Password);
    consumption_->setObjectName(QStringLiteral("CheckBox1"));
    recharge_->setObjectName(QStringLiteral("CheckBox2"));
    // Only queryBalance fills the count.
    remaining_->setReadOnly(true);

    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(new QLabel(QStringLiteral("用户账户"), this));
    accountRow->addWidget(account_);
    accountRow->addWidget(new QLabel(QStringLiteral("用户密码"), this));
    accountRow->addWidget(password_);

    auto* signatureGroup = new QGroupBox(QStringLiteral("短信签名(比如写:快乐洗衣店)"), this);
    (new QVBoxLayout(signatureGroup))->addWidget(signature_);

    auto* countGroup = new QGroupBox(QStringLiteral("本账户剩余短信条数"), this);
    auto* countRow = new QHBoxLayout(countGroup);
    countRow->addWidget(new QLabel(QStringLiteral("剩余短信"), this));
    countRow->addWidget(remaining_);
    countRow->addWidget(new QLabel(QStringLiteral("条"), this));

    auto* note = new QLabel(QString::fromUtf8(kNote), this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Tduanxin::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(accountRow);
    layout->addWidget(signatureGroup);
    layout->addWidget(consumption_);
    layout->addWidget(recharge_);
    layout->addWidget(countGroup);
    layout->addWidget(note);
    layout->addLayout(footButtons({saveButton, exitButton}));
}

void Tduanxin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // The balance is due only when load succeeded, so a failed settings read does not also query
    // the gateway.
    balanceDue_ = load();
}

void Tduanxin::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // After this drawing reaches the screen: the gateway's wait, or the box that says
    // why the balance cannot be read, never holds up the dialog's own show.
    if (balanceDue_)
        QTimer::singleShot(0, this, [this] {
            if (balanceDue_ && isVisible()) queryBalance();
        });
}

bool Tduanxin::load() {
    // Cleared before reading, so a failed read leaves empty fields rather than the previous show's
    // values.
    for (QLineEdit* field : {account_, password_, signature_, remaining_}) field->clear();
    consumption_->setChecked(false);
    recharge_->setChecked(false);
    enterField(account_);
    // Returns whether the read ran without an error reaching the prompt; showEvent keeps that as
    // balanceDue_.
    return guarded(context_.prompt, [this] {
        const SmsSettings settings = SmsSettings::read(context_.db);
        account_->setText(settings.account);
        signature_->setText(settings.signature);
        password_->setText(settings.password);
        consumption_->setChecked(settings.consumptionNotice);
        recharge_->setChecked(settings.rechargeNotice);
    });
}

void Tduanxin::queryBalance() {
    // Cleared first, so a paint while the query waits or prompts does not queue another query.
    balanceDue_ = false;
    // Emptied before asking, so a failed query leaves no stale count.
    remaining_->clear();
    guarded(context_.prompt, [this] {
        const BusyCursor busy;
        SmsSender sender(context_);
        remaining_->setText(
            SmsSender::balanceDisplay(sender.balance(account_->text(), password_->text())));
    });
}

void Tduanxin::save() {
    SmsSettings fields;
    fields.account = account_->text();
    fields.password = password_->text();
    fields.signature = signature_->text();
    fields.consumptionNotice = consumption_->isChecked();
    fields.rechargeNotice = recharge_->isChecked();
    fields = SmsSettingsSave::trimmed(fields);
    // The trimmed values are written back into the fields before the save, so the dialog shows
    // what is stored even when the save fails.
    password_->setText(fields.password);
    account_->setText(fields.account);
    signature_->setText(fields.signature);
    Outcome outcome;
    const bool ran = guarded(context_.prompt, [this, &fields, &outcome] {
        outcome = SmsSettingsSave(context_).run(fields);
    });
    // When the save threw, the prompt has already shown the error; there is no outcome to act on.
    if (!ran) return;
    if (outcome.done()) {
        // The balance is asked for again, because the account or password may have changed.
        queryBalance();
    } else if (auto* field = findChild<QWidget*>(outcome.focus())) {
        enterField(field);
    }
}
