/*
 * Builds the editor shared by the add form and the modify dialog: four line edits in a form beside
 * a group of rights boxes with a tick-all/clear-all toggle. Return in each edit moves on to the
 * next edit, and from the repeat edit to the save button given to setSaveButton. An event filter
 * on that button turns Return or Enter into a click. input() gathers the texts and ticked columns
 * for OperatorEdit, and apply() takes its Result back, writing the code in and clearing and
 * focusing the field a refusal names. Until setSaveButton is called, Return in the repeat edit
 * does nothing.
 */
#include "shell/operators/operatorfields.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "shell/operators/operatorstore.h"
#include "shell/operators/rightsboxes.h"

namespace {

// The toggle's caption doubles as its state: toggleAll compares the current text with kTickAll to
// choose between ticking and clearing.
const QString kTickAll = QStringLiteral("全选");
const QString kClearAll = QStringLiteral("全清");

// The object names Edit1 to Edit4 are the names a refusal's focus carries, which apply() compares
// through OperatorEdit::codeField() and passwordField().
QLineEdit* namedEdit(const QString& name, QWidget* parent, bool masked = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The rights group beside the edits takes the spare width; without a floor the
    // edits shrink to a few characters.
    edit->setMinimumWidth(140);
    // Only the password and its repeat are masked.
    if (masked) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

OperatorFields::OperatorFields(QWidget* parent)
    : QWidget(parent),
      code_(namedEdit(QStringLiteral("Edit1"), this)),
      name_(namedEdit(QStringLiteral("Edit2"), this)),
      password_(namedEdit(QStringLiteral("Edit3"), this, true)),
      repeat_(namedEdit(QStringLiteral("Edit4"), this, true)),
      rights_(new RightsBoxes(RightsBoxes::Captions::Editor, this)),
      toggle_(new QPushButton(kTickAll, this)) {
    toggle_->setObjectName(QStringLiteral("Button1"));
    // In a QDialog an auto-default button becomes the default when it gets focus, so Return would
    // press the toggle instead of reaching the save button.
    toggle_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("编号"), code_);
    form->addRow(QStringLiteral("姓名"), name_);
    form->addRow(QStringLiteral("密码"), password_);
    form->addRow(QStringLiteral("重复密码"), repeat_);

    auto* rightsGroup = new QGroupBox(QStringLiteral("权限列表"), this);
    auto* rightsLayout = new QVBoxLayout(rightsGroup);
    rightsLayout->addWidget(rights_);
    auto* toggleRow = footButtons({toggle_});
    rightsLayout->addLayout(toggleRow);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    // The stretch factor 1 gives the rights group all spare width, which is why the edits need the
    // minimum width set in namedEdit.
    layout->addWidget(rightsGroup, 1);

    connect(code_, &QLineEdit::returnPressed, name_, [this] { enterField(name_); });
    connect(name_, &QLineEdit::returnPressed, password_, [this] { enterField(password_); });
    connect(password_, &QLineEdit::returnPressed, repeat_, [this] { enterField(repeat_); });
    // save_ stays null until setSaveButton is called, so the check keeps Return here harmless
    // before then.
    connect(repeat_, &QLineEdit::returnPressed, this, [this] {
        if (save_) save_->setFocus();
    });
    connect(toggle_, &QPushButton::clicked, this, &OperatorFields::toggleAll);
}

void OperatorFields::setSaveButton(QAbstractButton* save) {
    save_ = save;
    // Dereferences save, so it must not be null; the filter catches Return on the button once it
    // has focus.
    save_->installEventFilter(this);
}

bool OperatorFields::eventFilter(QObject* watched, QEvent* event) {
    if (watched == save_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter clicks the button and is consumed; every other event goes on to the base
        // filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            save_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OperatorFields::setCodeReadOnly(bool readOnly) { code_->setReadOnly(readOnly); }

OperatorEdit::Input OperatorFields::input() const {
    // Texts go out as typed; the trimming of the code is left to OperatorEdit.
    return {code_->text(), name_->text(), password_->text(), repeat_->text(), rights_->rights()};
}

void OperatorFields::clear() {
    code_->clear();
    name_->clear();
    password_->clear();
    repeat_->clear();
    rights_->setAll(false);
    focusCode();
}

// Both password edits get the stored password, so saving an unchanged record passes the repeat
// check.
void OperatorFields::showRecord(const OperatorRecord& record) {
    code_->setText(record.code);
    name_->setText(record.name);
    password_->setText(record.password);
    repeat_->setText(record.password);
    rights_->setRights(record.rights);
}

void OperatorFields::apply(const OperatorEdit::Result& result) {
    // The code is written back on success and refusal alike, so a code typed with spaces shows
    // trimmed.
    code_->setText(result.code);
    const QString focus = result.outcome.focus();
    // Example: a refusal focused on passwordField() clears both password edits and focuses the
    // first; an empty or other focus leaves every edit as it is.
    if (focus == OperatorEdit::codeField()) {
        code_->clear();
        enterField(code_);
    } else if (focus == OperatorEdit::passwordField()) {
        password_->clear();
        repeat_->clear();
        enterField(password_);
    }
}

void OperatorFields::focusCode() { enterField(code_); }

void OperatorFields::toggleAll() {
    // Example: with caption 全选 a press ticks all 33 boxes and the caption becomes 全清; the next
    // press clears them and restores 全选.
    const bool tick = toggle_->text() == kTickAll;
    rights_->setAll(tick);
    toggle_->setText(tick ? kClearAll : kTickAll);
}
