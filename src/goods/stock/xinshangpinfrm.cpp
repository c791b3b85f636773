/*
 * Builds the new-goods dialog and drives StockIntake for it. Leaving the code field runs
 * newCodeIsFree. The save gathers the shared IntakeFields, takes the intake date and hands the
 * entry to createGoods. Whatever the result, the fields are rewritten with the entry StockIntake
 * returns. The refusal's focus then decides whether the code is cleared and entered, the name is
 * entered, or the focus stays put. Each opening of the window resets the date and clears the
 * fields.
 */
#include "goods/stock/xinshangpinfrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/stock/goodsfields.h"
#include "goods/stock/stockintake.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/fieldrows.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"
#include "shell/common/shopevents.h"

Txinshangpin::Txinshangpin(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      code_(new QLineEdit(this)),
      date_(datePicker(QStringLiteral("DateTimePicker1"), this)),
      intakeDate_(new RecordDate(context, date_, RecordDate::SetBy::Anyone)),
      name_(new QLineEdit(this)),
      unit_(new RefreshingComboBox(this)),
      costPrice_(new QLineEdit(this)),
      salePrice_(new QLineEdit(this)),
      quantity_(new QLineEdit(this)),
      remark_(new RefreshingComboBox(this)) {
    setObjectName(QStringLiteral("xinshangpin"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("增加新商品"));
    GoodsFormParts::setCloseBoxOnly(this);

    // fields() builds a fresh bundle of the same widget pointers on each call, so the bundle
    // itself holds no state between calls.
    fields().setUp(context);
    // Leaving the code for another field checks that it is free.
    new FieldLeave(code_, FieldLeave::When::AtOnce,
                   [this] { guarded(context_.prompt, [this] { checkCode(); }); });

    auto* save = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(save, &QPushButton::clicked, this, &Txinshangpin::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    FieldRows rows(grid, this);
    rows.add(GoodsFormParts::codeLabel(this), code_);
    rows.add(QStringLiteral("入库日期"), date_);
    rows.add(QStringLiteral("商品名称"), name_);
    rows.add(QStringLiteral("单位"), unit_);
    rows.add(QStringLiteral("进价"), costPrice_, QStringLiteral("元"));
    rows.add(QStringLiteral("售价"), salePrice_, QStringLiteral("元"));
    rows.add(QStringLiteral("入库数量"), quantity_);
    rows.add(QStringLiteral("备注"), remark_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(footButtons({save, exit}));

    auto* chain = new EnterFocusChain(this);
    // Enter moves through the fields in row order, and the remark field is tied to the save
    // button.
    chain->chain({code_, date_, name_, unit_, costPrice_, salePrice_, quantity_, remark_});
    chain->press(remark_, save);
    resize(360, 330);
}

void Txinshangpin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real window opening resets the form; other show events leave it as it was.
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    // The date is reset only here, on opening. After a save, clearFields leaves it alone.
    intakeDate_->reset();
    clearFields();
}

void Txinshangpin::checkCode() {
    QString code = code_->text();
    // A free code goes back into the field trimmed, for example "  A12 " becomes "A12". A taken
    // code empties the field, which takes the focus again.
    const bool free = StockIntake(context_).newCodeIsFree(code);
    code_->setText(free ? code : QString());
    if (!free) enterField(code_);
}

void Txinshangpin::save() {
    guarded(context_.prompt, [this] {
        IntakeEntry entry = fields().entry();
        // Set after entry() so the date from intakeDate_ overrides whatever the field bundle put
        // there.
        entry.date = intakeDate_->take();
        const StockIntake::Result result = StockIntake(context_).createGoods(entry);
        // The entry is shown before the outcome is checked, so a refusal leaves the trimmed texts
        // and any "0" numbers in place for correction.
        fields().show(result.entry);
        if (result.outcome.done()) {
            // A date picked stays for the next goods of the same delivery.
            clearFields();
        } else if (result.outcome.focus() == StockIntake::codeField()) {
            // A code refusal (empty, or already in the catalogue) empties the code so a different
            // one is typed.
            code_->clear();
            enterField(code_);
        } else if (result.outcome.focus() == StockIntake::nameField()) {
            // A missing name keeps the code and moves to the name. Refusals with no focus, such as
            // a bad number or the money limit, leave the focus where it is.
            enterField(name_);
        }
    });
}

void Txinshangpin::clearFields() {
    // Clears the fields but not the date.
    fields().clear();
    enterField(code_);
}

IntakeFields Txinshangpin::fields() const {
    return {{code_, name_, unit_, costPrice_, salePrice_}, quantity_, date_, remark_};
}
