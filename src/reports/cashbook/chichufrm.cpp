/*
 * Dialog that takes one income or expense entry at a time. A radio group picks the kind, and each
 * kind change relabels the fields and clears them. Save gathers the typed texts into a
 * CashBookEntry and hands it to CashBook::save. It then shows the trimmed texts that come back,
 * and either clears the fields for the next entry or focuses the field the refusal names. The
 * three pick lists pull their items from CashBook on each refresh, and a key filter on the amount
 * lets only digits and the point through.
 */
#include "reports/cashbook/chichufrm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/typedcharacter.h"
#include "platform/ui/windowopening.h"
#include "reports/cashbook/cashbook.h"
#include "shell/common/context.h"

namespace {

// The index of 收入 in the radio group; 支出 is index 1.
constexpr int kIncome = 0;

// Each pick list is an editable-text combo that gets the given object name; setItemsSource later
// supplies its items.
RefreshingComboBox* pickList(const QString& name, QWidget* parent) {
    auto* box = new RefreshingComboBox(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Tchichu::Tchichu(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("chichu"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("日常收支管理"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The group's item order fixes the indices: 0 for 收入 and 1 for 支出. kIncome and the literal 1
    // used below depend on this order.
    kind_ = new RadioGroup(QStringLiteral("请选择"),
                           {QStringLiteral("收入"), QStringLiteral("支出")}, this, 2);
    kind_->setObjectName(QStringLiteral("RadioGroup1"));
    QFont big = kind_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    kind_->setFont(big);

    amountLabel_ = new QLabel(this);
    amountLabel_->setObjectName(QStringLiteral("Label1"));
    payerLabel_ = new QLabel(this);
    payerLabel_->setObjectName(QStringLiteral("Label2"));
    auto* handlerLabel = new QLabel(QStringLiteral("经手人"), this);
    handlerLabel->setObjectName(QStringLiteral("Label3"));
    descriptionLabel_ = new QLabel(this);
    descriptionLabel_->setObjectName(QStringLiteral("Label4"));

    amount_ = new QLineEdit(this);
    // This name equals CashBook::kAmountField, so the focus a refusal names can be matched back to
    // this field in save. payer_ gets kPayerField for the same reason.
    amount_->setObjectName(CashBook::kAmountField);
    // With input methods off, typed characters arrive as key presses, and eventFilter checks
    // those.
    amount_->setAttribute(Qt::WA_InputMethodEnabled, false);
    amount_->installEventFilter(this);
    payer_ = pickList(CashBook::kPayerField, this);
    handler_ = pickList(QStringLiteral("ComboBox3"), this);
    description_ = pickList(QStringLiteral("ComboBox1"), this);
    description_->setMinimumWidth(320);
    // Each refresh builds a fresh CashBook over context_, so newly saved payers, handlers and
    // descriptions appear the next time a list refreshes.
    payer_->setItemsSource([this] { return CashBook(context_).payers(); });
    handler_->setItemsSource([this] { return CashBook(context_).handlers(); });
    description_->setItemsSource([this] { return CashBook(context_).descriptions(); });

    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(amountLabel_, 0, 0);
    fields->addWidget(amount_, 0, 1);
    fields->addWidget(payerLabel_, 1, 0);
    fields->addWidget(payer_, 1, 1);
    fields->addWidget(handlerLabel, 2, 0);
    fields->addWidget(handler_, 2, 1);
    fields->addWidget(descriptionLabel_, 3, 0);
    fields->addWidget(description_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind_);
    layout->addLayout(fields);
    layout->addLayout(footButtons({saveButton_, quit}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves from amount to payer, then handler, then description; Enter in the description
    // presses Save.
    auto* enter = new EnterFocusChain(this);
    enter->chain({amount_, payer_, handler_, description_});
    enter->press(description_, saveButton_);

    // A click on either kind goes through setKind, so switching the kind drops whatever was typed.
    connect(kind_, &RadioGroup::itemClicked, this, [this](int index) { setKind(index); });
    // Save runs under guardedSlot with context_.prompt, like the report dialogs' handlers.
    connect(saveButton_, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { save(); }));
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    // The dialog is built as an expense entry.
    setKind(1);
}

void Tchichu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show event that opensWindow accepts resets the dialog; other show events keep the
    // kind and the fields as they were.
    if (!opensWindow(event)) return;
    // Opens as an expense entry, whatever was chosen last time.
    setKind(kIncome);
    setKind(1);
}

void Tchichu::setKind(int index) {
    // Sets the radio index as well, so calls from code and from clicks leave the group and the
    // labels in step.
    kind_->setItemIndex(index);
    const bool income = index == kIncome;
    amountLabel_->setText(income ? QStringLiteral("收入金额") : QStringLiteral("支出金额"));
    payerLabel_->setText(income ? QStringLiteral("交款人") : QStringLiteral("提款人"));
    descriptionLabel_->setText(income ? QStringLiteral("收入说明") : QStringLiteral("支出说明"));
    // Every kind change ends with empty fields and the cursor in the amount.
    clearFields();
}

void Tchichu::clearFields() {
    amount_->clear();
    // The combos lose only their edit text; their lists stay.
    payer_->setEditText(QString());
    handler_->setEditText(QString());
    description_->setEditText(QString());
    enterField(amount_);
}

void Tchichu::save() {
    // The kind is read from the radio group's current index; the combos give their edit text as
    // currentText.
    CashBookEntry entry{kind_->itemIndex() == kIncome, amount_->text(), payer_->currentText(),
                        handler_->currentText(), description_->currentText()};
    const CashBook::Result result = CashBook(context_).save(entry);
    // The trimmed texts are written back before the outcome is checked. A refused entry therefore
    // shows exactly the texts that were checked.
    amount_->setText(result.entry.amount);
    payer_->setEditText(result.entry.payer);
    handler_->setEditText(result.entry.handler);
    description_->setEditText(result.entry.description);
    // On success the fields are cleared for the next entry and the kind stays as chosen.
    if (result.outcome.done()) {
        clearFields();
        return;
    }
    // Only the two named fields take focus back. Any other outcome, or one with no focus, leaves
    // focus where it is.
    if (result.outcome.focus() == CashBook::kPayerField)
        enterField(payer_);
    else if (result.outcome.focus() == CashBook::kAmountField)
        enterField(amount_);
}

// Only digits and the point can be typed into the amount; keys that type nothing
// (Backspace, Delete, Tab, Enter) pass.
bool Tchichu::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the amount field are filtered; everything else goes to QDialog.
    if (watched == amount_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only the first character of the key's text is tested. For example, "5" and "." pass,
        // while "a" and "-" are swallowed by returning true, so a sign cannot be typed, which
        // matches amountOf.
        if (typesCharacter(text)) {
            const QChar c = text.at(0);
            if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.'))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
