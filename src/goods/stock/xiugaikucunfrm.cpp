/*
 * Builds the administrator's goods edit dialog around GoodsEdit. fill writes a row's texts into
 * the fields, and the window opens on the name. save sends the fields to GoodsEdit::save and shows
 * the entry that comes back. It closes the dialog only when the outcome is done. The code field is
 * read-only, so the code that fill wrote is the one the save addresses.
 */
#include "goods/stock/xiugaikucunfrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/stock/goodsfields.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldrows.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

Txiugaikucun::Txiugaikucun(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      code_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      unit_(new RefreshingComboBox(this)),
      costPrice_(new QLineEdit(this)),
      salePrice_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("xiugaikucun"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("修改库存商品信息"));
    GoodsFormParts::setCloseBoxOnly(this);

    GoodsFields{code_, name_, unit_, costPrice_, salePrice_}.setUp(context);
    // Read-only, so an edit can change only the name, unit and prices of the row fill named.
    code_->setReadOnly(true);

    auto* save = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(save, &QPushButton::clicked, this, &Txiugaikucun::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    FieldRows rows(fields, this);
    rows.add(GoodsFormParts::codeLabel(this), code_);
    rows.add(QStringLiteral("商品名称"), name_);
    rows.add(QStringLiteral("单位"), unit_);
    rows.add(QStringLiteral("进价"), costPrice_, QStringLiteral("元"));
    rows.add(QStringLiteral("售价"), salePrice_, QStringLiteral("元"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(footButtons({save, exit}));

    auto* chain = new EnterFocusChain(this);
    chain->chain({code_, name_, unit_, costPrice_, salePrice_});
    chain->press(salePrice_, save);
    resize(340, 220);
}

void Txiugaikucun::fill(const GoodsEditEntry& entry) {
    // Each text is trimmed on the way in. This holds for the stock list's row and for the entry
    // GoodsEdit hands back after a save.
    code_->setText(entry.code.trimmed());
    name_->setText(entry.name.trimmed());
    unit_->setEditText(entry.unit.trimmed());
    costPrice_->setText(entry.costPrice.trimmed());
    salePrice_->setText(entry.salePrice.trimmed());
}

void Txiugaikucun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    // The focus starts on the name, since the code cannot be changed.
    enterField(name_);
}

void Txiugaikucun::save() {
    guarded(context_.prompt, [this] {
        // The unit is read with currentText(), which holds the text typed into the editable combo
        // that fill set with setEditText.
        GoodsEditEntry entry{code_->text(), name_->text(), unit_->currentText(), costPrice_->text(),
                             salePrice_->text()};
        const GoodsEdit::Result result = GoodsEdit(context_).save(entry);
        // Written back before the outcome is checked, so a refused save leaves the dialog open
        // showing the entry as GoodsEdit left it.
        fill(result.entry);
        if (!result.outcome.done()) return;
        // Reached only on a done outcome; every refusal returns above and keeps the dialog open.
        accept();
    });
}
