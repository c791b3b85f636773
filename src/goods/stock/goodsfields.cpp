/*
 * Names and wires the widgets the goods and intake dialogs share, and copies an intake's texts out
 * of them and back in. The unit and remark boxes get item sources that query the catalogue. Those
 * lambdas hold the context by reference, so it must stay alive as long as the boxes may call them.
 */
#include "goods/stock/goodsfields.h"

#include <QDateEdit>
#include <QLineEdit>

#include "goods/goodsformparts.h"
#include "goods/stock/goodscatalogue.h"
#include "platform/ui/refreshingcombobox.h"
#include "shell/common/context.h"

void GoodsFields::setUp(Context& context) const {
    code->setObjectName(QStringLiteral("Edit1"));
    name->setObjectName(QStringLiteral("Edit2"));
    unit->setObjectName(QStringLiteral("ComboBox1"));
    unit->setItemsSource([&context] { return GoodsCatalogue::units(context.db); });
    costPrice->setObjectName(QStringLiteral("Edit3"));
    salePrice->setObjectName(QStringLiteral("Edit4"));
    GoodsFormParts::setNumericKeyFilter(costPrice);
    GoodsFormParts::setNumericKeyFilter(salePrice);
}

void IntakeFields::setUp(Context& context) const {
    goods.setUp(context);
    quantity->setObjectName(QStringLiteral("Edit5"));
    GoodsFormParts::setNumericKeyFilter(quantity);
    remark->setObjectName(QStringLiteral("ComboBox2"));
    remark->setItemsSource([&context] { return GoodsCatalogue::intakeRemarks(context.db); });
}

IntakeEntry IntakeFields::entry() const {
    // The values follow IntakeEntry's field order: code, name, unit, the two prices, quantity,
    // remark, date.
    return {goods.code->text(),        goods.name->text(),
            goods.unit->currentText(), goods.costPrice->text(),
            goods.salePrice->text(),   quantity->text(),
            remark->currentText(),     date->date()};
}

// The date is left untouched, so showing the saved texts written back does not move it.
void IntakeFields::show(const IntakeEntry& entry) const {
    goods.code->setText(entry.code);
    goods.name->setText(entry.name);
    goods.unit->setEditText(entry.unit);
    goods.costPrice->setText(entry.costPrice);
    goods.salePrice->setText(entry.salePrice);
    quantity->setText(entry.quantity);
    remark->setEditText(entry.remark);
}

void IntakeFields::clear() const {
    for (QLineEdit* edit : {goods.code, goods.name, goods.costPrice, goods.salePrice, quantity})
        edit->clear();
    // clear() drops each box's listed items, and the edit text is then set empty as well.
    for (RefreshingComboBox* box : {goods.unit, remark}) {
        box->clear();
        box->setEditText(QString());
    }
}
