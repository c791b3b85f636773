/*
 * Runs the startup login. Each time the dialog opens it fills the operator codes through
 * OperatorLogin with the date probe, selects the first code, shows its name and clears the
 * password. Leaving the code box matches the typed text against the listed operators. logIn passes
 * the list, the code and the password to OperatorLogin and turns its outcome into accept, reject,
 * or focus on the field to correct. A hint about the administrator's password can be hidden for
 * good through the kLoginHint setting.
 */
#include "shell/operators/login.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/operators/dateformatprobe.h"
#include "shell/operators/operatorlogin.h"
#include "shell/settings/ticketsettings.h"

namespace {

bool inside(const QWidget* widget, const QWidget* container) {
    // A widget counts as inside when it is the container or any descendant, so focus moving to the
    // combo's own line edit stays inside the code box.
    return widget && (widget == container || container->isAncestorOf(widget));
}

}  // namespace

Tloginform::Tloginform(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      probe_(std::make_unique<DateFormatProbe>()),
      group_(new QGroupBox(this)),
      code_(new QComboBox(group_)),
      name_(new QLineEdit(group_)),
      password_(new QLineEdit(group_)),
      hint_(new QLabel(this)),
      hideHint_(new QLabel(this)),
      logIn_(formButton(QStringLiteral("button1"), QStringLiteral("登陆"), this)),
      quit_(formButton(QStringLiteral("button2"), QStringLiteral("退出"), this)) {
    setObjectName(QStringLiteral("loginform"));
    setWindowTitle(QStringLiteral("系统登陆"));
    // No close box: the only ways out are the two buttons. A stray Esc while the
    // password is typed ends nothing.
    keepFromEscape(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    group_->setObjectName(QStringLiteral("GroupBox1"));
    code_->setObjectName(QStringLiteral("cbusername"));
    makeEditable(code_);
    name_->setObjectName(QStringLiteral("Edit1"));
    name_->setReadOnly(true);
    password_->setObjectName(QStringLiteral("edtpassword"));
    password_->setEchoMode(QLineEdit::Password);
    hint_->setObjectName(QStringLiteral("Label3"));
    hint_->setText(QStringLiteral(
        "系统管理员初始密码为 空！\n请登陆软件后点菜单“系统设置”→\n“操作人员密码修改”更改密码！"));
    hideHint_->setObjectName(QStringLiteral("Label16"));
    hideHint_->setText(QStringLiteral("<a href=\"#\">不再提示</a>"));

    auto* form = new QFormLayout(group_);
    form->addRow(QStringLiteral("操作员编号"), code_);
    form->addRow(QStringLiteral("操作员姓名"), name_);
    form->addRow(QStringLiteral("操作员密码"), password_);
    form->addRow(hint_);
    form->addRow(hideHint_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(logIn_);
    buttons->addWidget(quit_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);
    setFixedWidth(320);

    connect(code_, &QComboBox::currentTextChanged, this,
            guardedSlot(context_.prompt, [this] { showName(); }));
    connect(code_, &QComboBox::textActivated, this, [this] { password_->setFocus(); });
    connect(code_->lineEdit(), &QLineEdit::returnPressed, this, [this] { password_->setFocus(); });
    // focusChanged is application-wide. isVisible limits the check to while this dialog is shown,
    // and only a move from inside the code box to outside it triggers the check.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (isVisible() && inside(before, code_) && !inside(now, code_)) checkTypedCode(now);
    });
    connect(password_, &QLineEdit::returnPressed, this, &Tloginform::logIn);
    connect(hideHint_, &QLabel::linkActivated, this, &Tloginform::hideHintForGood);
    connect(logIn_, &QPushButton::clicked, this, &Tloginform::logIn);
    connect(quit_, &QPushButton::clicked, this, &QDialog::reject);
}

Tloginform::~Tloginform() = default;

void Tloginform::setDateFormatProbe(std::unique_ptr<DateFormatProbe> probe) {
    probe_ = std::move(probe);
}

void Tloginform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // The hint follows the kLoginHint setting each time the window opens.
    showHint(context_.settings.flag(TicketSettings::kLoginHint));
    // In the middle of the desktop, not over the main window under it, which may still
    // be on its way to maximised.
    ScreenArea::centre(*this);
    guarded(context_.prompt, [this] { fillOperators(); });
    code_->setFocus();
}

void Tloginform::showHint(bool visible) {
    hint_->setVisible(visible);
    hideHint_->setVisible(visible);
    // The fixed height grows by 55 pixels for the hint's two rows (278 against 223), so hiding the
    // hint leaves no empty space.
    setFixedHeight(visible ? 278 : 223);
}

void Tloginform::hideHintForGood() {
    guarded(context_.prompt, [this] {
        context_.settings.setFlag(TicketSettings::kLoginHint, false);
        context_.settings.save();
    });
    showHint(false);
}

void Tloginform::fillOperators() {
    // listed_ is replaced before the combo is rebuilt, so combo items and list entries match index
    // by index.
    listed_ = OperatorLogin(context_, *probe_).operators();
    {
        // The blocker stops currentTextChanged from calling showName for every added item.
        // showName runs once after the block ends.
        const QSignalBlocker quiet(code_);
        code_->clear();
        for (const OperatorRecord& op : listed_) code_->addItem(op.code);
        // Index -1 on an empty list leaves the combo text empty, so no name shows.
        code_->setCurrentIndex(listed_.isEmpty() ? -1 : 0);
    }
    password_->clear();
    showName();
}

void Tloginform::showName() {
    name_->setText(OperatorLogin(context_, *probe_).nameOf(code_->currentText()));
}

// Leaving the code box: a code typed in other letter case picks its operator; an
// unknown one is refused only when the operator moves on to the password.
void Tloginform::checkTypedCode(QWidget* next) {
    // checking_ blocks re-entry. The message box and the setFocus below move focus again, which
    // fires focusChanged and would call this method once more.
    if (checking_) return;
    checking_ = true;
    const int index = OperatorLogin::find(listed_, code_->currentText());
    if (index >= 0) {
        // For example, text "a01" against a listed "A01" differs from the stored code, so
        // setCurrentIndex rewrites the box to "A01" and its name shows. An exact match at the
        // current index changes nothing.
        if (code_->currentIndex() != index || code_->currentText() != listed_.at(index).code)
            code_->setCurrentIndex(index);
    } else if (next == password_) {
        context_.prompt.message(QStringLiteral("提示"), QStringLiteral("不存在的操作员！"),
                                Prompt::Icon::Error);
        code_->setFocus();
        code_->lineEdit()->selectAll();
    }
    checking_ = false;
}

void Tloginform::logIn() {
    guarded(context_.prompt, [this] {
        const auto outcome = OperatorLogin(context_, *probe_)
                                 .logIn(listed_, code_->currentText(), password_->text());
        switch (outcome) {
            case OperatorLogin::Outcome::LoggedIn:
                accept();
                break;
            // As with 退出, rejection tells the caller that the program must end.
            case OperatorLogin::Outcome::Quit:
                reject();
                break;
            case OperatorLogin::Outcome::UnknownOperator:
                // An unknown operator reselects the code for retyping. A wrong password keeps the
                // code and returns focus to the password.
                code_->setFocus();
                code_->lineEdit()->selectAll();
                break;
            case OperatorLogin::Outcome::WrongPassword:
                password_->setFocus();
                break;
        }
    });
}
