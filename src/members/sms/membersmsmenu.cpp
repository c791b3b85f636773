/*
 * Builds the member file's three SMS commands as shared QActions and puts the same pointers in
 * both the button's drop-down menu and the grid view's right-click menu, so enabling or disabling
 * an action shows in both menus at once. Each action's trigger passes through guardedSlot with the
 * context's prompt before it calls the member function it was built with. The single send reads
 * the phone of the grid's current row. The group send and the reminder first require the
 * administrator, then ask for the body through the injected dialogs and hand a member list to the
 * picker. Every command rereads the SMS settings from the database before composing, so the
 * signature used is the one stored at that moment.
 */
#include "members/sms/membersmsmenu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "members/sms/smsmemberlist.h"
#include "members/sms/smssender.h"
#include "members/sms/smssettings.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

namespace {

const QString kAsk = QStringLiteral("询问");
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有群发短信的权限！请用系统管理员身份登陆后进行群发短信操作！");
constexpr int kSingleSendRight = 6;

}  // namespace

const QString MemberSmsMenu::kPreset =
    QStringLiteral("您在本店办理的会员卡内金额已经不足，为了不影响您在本店刷卡消费，请及时充值！");

MemberSmsMenu::MemberSmsMenu(Context& context, QPushButton* button, FooterGrid* grid,
                             std::unique_ptr<MemberSmsDialogs> dialogs)
    : QObject(button),
      context_(context),
      grid_(grid),
      dialogs_(std::move(dialogs)),
      buttonMenu_(new QMenu(button)),
      popupMenu_(new QMenu(grid)) {
    setObjectName(QStringLiteral("memberSmsMenu"));
    buttonMenu_->setObjectName(QStringLiteral("smsButtonMenu"));
    popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates one action owned by this object and adds it to both menus. `run` is a pointer to a
    // member function, called through `this`, so each action goes to its own command.
    const auto item = [this](const char* name, const QString& text, void (MemberSmsMenu::*run)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                guardedSlot(context_.prompt, [this, run] { (this->*run)(); }));
        buttonMenu_->addAction(action);
        popupMenu_->addAction(action);
        return action;
    };
    single_ = item("singleSmsItem", QStringLiteral("单个会员发送短信"),
                   &MemberSmsMenu::sendToCurrentMember);
    group_ = item("groupSmsItem", QStringLiteral("多个会员群发短信"), &MemberSmsMenu::sendToMany);
    reminder_ = item("reminderSmsItem", QStringLiteral("发送提醒充值短信"),
                     &MemberSmsMenu::remindLowBalance);
    button->setMenu(buttonMenu_);

    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view asks for a custom menu and reports the position in viewport coordinates, so the
    // position is mapped to global coordinates before the pop-up opens there.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        popupMenu_->popup(view->viewport()->mapToGlobal(at));
    });
    // A new QAction starts enabled, so without this call the single send would stay enabled
    // regardless of the operator's right until applyRights runs.
    applyRights();
}

void MemberSmsMenu::applyRights() {
    single_->setEnabled(context_.session.hasRight(kSingleSendRight));
}

void MemberSmsMenu::sendToCurrentMember() {
    // A disabled action emits no triggered signal, but this method is public, so a direct call
    // checks the same right-derived state and returns silently.
    if (!single_->isEnabled()) return;
    if (!context_.prompt.okCancel(kAsk, QStringLiteral("确实对该会员发送短信吗？"),
                                  Prompt::Icon::Question))
        return;
    const SmsSettings account = SmsSettings::read(context_.db);
    // The phone comes from the grid's current row by column name. A blank or whitespace-only value
    // ends the command without any message.
    const QString phone = grid_->currentValue(QStringLiteral("联系电话")).toString().trimmed();
    if (phone.isEmpty()) return;
    // An empty optional means the body dialog was cancelled. The starting text is empty here,
    // while the reminder pre-fills kPreset.
    const std::optional<QString> body = dialogs_->messageBody(QString());
    if (!body) return;
    // sendQuietly drops any failure, so the operator gets no report of whether the gateway took
    // the message.
    SmsSender(context_).sendQuietly(phone, SmsSender::compose(*body, account.signature));
}

void MemberSmsMenu::sendToMany() {
    if (!context_.session.requireAdministrator(context_.prompt, QStringLiteral("提示"),
                                               kAdministratorOnly))
        return;
    if (!context_.prompt.okCancel(kAsk, QStringLiteral("确实要群发短信吗？"),
                                  Prompt::Icon::Question))
        return;
    const SmsSettings account = SmsSettings::read(context_.db);
    const std::optional<QString> body = dialogs_->messageBody(QString());
    if (!body) return;
    // The greeting and the signature are added once here, so every picked member receives the same
    // composed text.
    const QString message = SmsSender::compose(*body, account.signature);
    pick(SmsMemberList::all(context_.db), message);
}

void MemberSmsMenu::remindLowBalance() {
    if (!context_.session.requireAdministrator(context_.prompt, QStringLiteral("提示"),
                                               kAdministratorOnly))
        return;
    if (!context_.prompt.okCancel(kAsk, QStringLiteral("确实要群发充值提醒短信吗？"),
                                  Prompt::Icon::Question))
        return;
    const SmsSettings account = SmsSettings::read(context_.db);
    const std::optional<QString> body = dialogs_->messageBody(kPreset);
    if (!body) return;
    const QString message = SmsSender::compose(*body, account.signature);
    // The dialog's text is validated here. A blank field gives 0, so only members with a balance
    // of 0 or less are listed. Text such as "abc" yields a Refusal, which is shown through the
    // prompt before returning.
    const auto threshold = SmsMemberList::threshold(dialogs_->threshold());
    if (const Refusal* refusal = std::get_if<Refusal>(&threshold)) {
        refusal->show(context_.prompt);
        return;
    }
    const QList<SmsMemberRow> rows =
        SmsMemberList::atOrBelow(context_.db, std::get<double>(threshold));
    // An empty result returns without a message and without opening the picker.
    if (rows.isEmpty()) return;
    pick(rows, message);
}

void MemberSmsMenu::pick(const QList<SmsMemberRow>& rows, const QString& message) {
    try {
        dialogs_->pickAndSend(rows, message);
    } catch (const std::exception&) {
    }
}
