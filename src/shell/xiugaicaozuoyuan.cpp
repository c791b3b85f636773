/*
 * A modal dialog that edits the operator whose code is EditedOperatorCode. Each show loads that
 * operator's record into OperatorFields, where the code cannot be edited. Save passes the field
 * input to OperatorEdit::modify, shows the result in the fields, and closes the dialog only when
 * the record was saved.
 */
#include "shell/xiugaicaozuoyuan.h"

#include "platform/ui/guard.h"
#include "shell/common/context.h"
#include "shell/operatoredit.h"
#include "shell/operatorfields.h"
#include "shell/operatorstore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Txiugaicaozuoyuan::Txiugaicaozuoyuan(Context& context, QWidget* parent)
    : QDialog(parent), context_(context), fields_(new OperatorFields(this)) {
    setObjectName(QStringLiteral("xiugaicaozuoyuan"));
    setWindowTitle(QStringLiteral("修改操作人员"));
    setModal(true);
    fields_->setCodeReadOnly(true);

    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn3"));
    // Enter walks the fields; only a deliberate press saves.
    for (QPushButton* button : {save, quit}) button->setAutoDefault(false);
    fields_->setSaveButton(save);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &Txiugaicaozuoyuan::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Txiugaicaozuoyuan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // There is no opensWindow check here, so every show event reloads the record into the fields.
    guarded(context_.prompt, [this] { load(); });
}

void Txiugaicaozuoyuan::load() {
    fields_->focusCode();
    const auto record = OperatorStore(context_.db).find(EditedOperatorCode);
    // When no operator has that code, an empty record is shown instead; it still carries the code,
    // so a save targets that operator.
    OperatorRecord shown = record.value_or(OperatorRecord{});
    shown.code = EditedOperatorCode;
    fields_->showRecord(shown);
}

void Txiugaicaozuoyuan::save() {
    guarded(context_.prompt, [this] {
        const OperatorEdit::Result result =
            OperatorEdit(context_).modify(EditedOperatorCode, fields_->input());
        fields_->apply(result);
        // A result that was not saved leaves the dialog open, with the result already applied to
        // the fields.
        if (result.saved) accept();
    });
}
