/*
 * Builds the add-stock dialog. It has an entry field for the code, a goods group (a read-only
 * code, name and unit) and an intake group (prices, quantity, date and remark). lookUpEntry fills
 * the goods fields from StockIntake::lookUp. It runs when the entry field is left, when the window
 * opens, and when save is pressed while the typed code is not the one shown. entryCode_ holds what
 * was typed and code_ the code last filled in. save compares the two before booking the intake
 * through StockIntake::addStock. After a done save or a code refusal, everything is cleared for
 * the next code.
 */
#include "goods/stock/zengjiashuliangfrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/stock/goodsfields.h"
#include "goods/stock/stockintake.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/fieldrows.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"
#include "shell/common/shopevents.h"

namespace {

// The dialog's two buttons take no focus, so the entry field keeps it.
QToolButton* speedButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(80);
    return button;
}

}  // namespace

Tzengjiashuliang::Tzengjiashuliang(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      entryCode_(new QLineEdit(this)),
      code_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      unit_(new RefreshingComboBox(this)),
      costPrice_(new QLineEdit(this)),
      salePrice_(new QLineEdit(this)),
      quantity_(new QLineEdit(this)),
      date_(datePicker(QStringLiteral("DateTimePicker1"), this)),
      intakeDate_(new RecordDate(context, date_, RecordDate::SetBy::Anyone)),
      remark_(new RefreshingComboBox(this)),
      saveButton_(speedButton(QStringLiteral("SpeedButton2"), QStringLiteral("保存"), this)) {
    setObjectName(QStringLiteral("zengjiashuliang"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("增加商品库存数量"));
    GoodsFormParts::setCloseBoxOnly(this);

    entryCode_->setObjectName(QStringLiteral("Edit6"));
    // Leaving the code for another field looks it up.
    new FieldLeave(entryCode_, FieldLeave::When::AtOnce,
                   [this] { guarded(context_.prompt, [this] { lookUpEntry(); }); });
    fields().setUp(context);
    // code_ is written only by a lookup, by fields().show with the entry StockIntake returns, or
    // by a clear. The operator cannot type into it.
    code_->setReadOnly(true);

    auto* exit = speedButton(QStringLiteral("SpeedButton1"), QStringLiteral("退出"), this);
    connect(saveButton_, &QToolButton::clicked, this, &Tzengjiashuliang::save);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);

    auto* note =
        new QLabel(QStringLiteral("(继续增加其他商品数量请输\n入商品编号/条形码后回车)"), this);
    note->setStyleSheet(QStringLiteral("color: red;"));
    auto* top = new QHBoxLayout;
    top->addWidget(GoodsFormParts::codeLabel(this));
    top->addWidget(entryCode_, 1);
    top->addWidget(note);

    auto* goods = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* goodsGrid = new QGridLayout(goods);
    FieldRows goodsRows(goodsGrid, goods);
    goodsRows.add(GoodsFormParts::codeLabel(goods), code_);
    goodsRows.add(QStringLiteral("商品名称"), name_);
    goodsRows.add(QStringLiteral("单位"), unit_);

    auto* intake = new QGroupBox(QStringLiteral("本次入库信息"), this);
    auto* intakeGrid = new QGridLayout(intake);
    FieldRows intakeRows(intakeGrid, intake);
    intakeRows.add(QStringLiteral("进价"), costPrice_, QStringLiteral("元"));
    intakeRows.add(QStringLiteral("售价"), salePrice_, QStringLiteral("元"));
    intakeRows.add(QStringLiteral("入库数量"), quantity_);
    intakeRows.add(QStringLiteral("入库日期"), date_);
    intakeRows.add(QStringLiteral("备注"), remark_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(goods);
    layout->addWidget(intake);
    layout->addLayout(buttons);

    auto* chain = new EnterFocusChain(this);
    // Enter goes from the entry code to the unit, then to the name, then down the intake fields.
    // The read-only code_ is left out of the chain.
    chain->chain({entryCode_, unit_, name_, costPrice_, salePrice_, quantity_, date_, remark_});
    chain->press(remark_, saveButton_);
    resize(480, 440);
}

// Only sets the text; showEvent does the lookup when the window opens.
void Tzengjiashuliang::setEntryCode(const QString& code) { entryCode_->setText(code); }

void Tzengjiashuliang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    // Clears the fields and resets the date before the lookup, so nothing from the previous goods
    // survives a reopening.
    clearIntakeFields();
    // The code the stock list passed is looked up at once, as leaving the field would.
    guarded(context_.prompt, [this] {
        // On a hit the focus goes to the unit, the first entry in the chain after the code. On a
        // miss, lookUpEntry has already moved it to the emptied entry field.
        if (lookUpEntry()) enterField(unit_);
    });
}

bool Tzengjiashuliang::lookUpEntry() {
    // The text is passed as typed; lookUp trims its own copy and shows the not-found box on a
    // miss.
    const std::optional<GoodsRow> goods = StockIntake(context_).lookUp(entryCode_->text());
    if (!goods) {
        clearIntakeFields();
        entryCode_->clear();
        enterField(entryCode_);
        return false;
    }
    // Only the goods fields are filled. Quantity, date and remark are left alone, so an intake
    // already typed survives a repeat lookup.
    code_->setText(goods->code);
    name_->setText(goods->name);
    unit_->setEditText(goods->unit);
    costPrice_->setText(DecimalText::format(goods->costPrice));
    salePrice_->setText(DecimalText::format(goods->salePrice));
    return true;
}

void Tzengjiashuliang::save() {
    guarded(context_.prompt, [this] {
        // "保存" takes no focus: a code typed and not yet left has not been looked up,
        // and the fields still show other goods. Look it up now and save nothing.
        if (entryCode_->text().trimmed().compare(code_->text().trimmed(), Qt::CaseInsensitive) !=
            0) {
            if (lookUpEntry()) enterField(unit_);
            return;
        }
        // Reached only when the two trimmed codes match ignoring case. For example, " a12" typed
        // against "A12" shown passes. The entry saved carries code_'s text, not the typed one.
        IntakeEntry entry = fields().entry();
        // Set after entry() so the date from intakeDate_ overrides whatever the field bundle put
        // there.
        entry.date = intakeDate_->take();
        const StockIntake::Result result = StockIntake(context_).addStock(entry);
        // Shown before the outcome is checked, so a refusal with no focus (a bad number, the money
        // limit) keeps the trimmed fields for correction.
        fields().show(result.entry);
        // A code refusal here means code_ was empty, with no lookup since the last clear. Like a
        // done save, it sends the operator back to the entry field with everything cleared.
        if (result.outcome.done() || result.outcome.focus() == StockIntake::codeField()) {
            clearIntakeFields();
            entryCode_->clear();
            enterField(entryCode_);
        }
    });
}

void Tzengjiashuliang::clearIntakeFields() {
    fields().clear();
    // Unlike the new-goods dialog, the date is reset on every clear, so each save is followed by a
    // fresh date.
    intakeDate_->reset();
}

IntakeFields Tzengjiashuliang::fields() const {
    return {{code_, name_, unit_, costPrice_, salePrice_}, quantity_, date_, remark_};
}
