/*
 * A modal dialog that edits the operator named in EditedOperatorCode. Each time the window opens
 * it loads that row into an OperatorFields whose code is read-only, and save runs
 * OperatorEdit::modify against the same code. The dialog is accepted once the change is done.
 */
#include "shell/operators/xiugaicaozuoyuan.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/operators/operatoredit.h"
#include "shell/operators/operatorfields.h"
#include "shell/operators/operatorstore.h"

Txiugaicaozuoyuan::Txiugaicaozuoyuan(Context& context, QWidget* parent)
    : QDialog(parent), context_(context), fields_(new OperatorFields(this)) {
    setObjectName(QStringLiteral("xiugaicaozuoyuan"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("修改操作人员"));
    setModal(true);
    // The code cannot be edited, so the row keeps its code and the input's code matches
    // EditedOperatorCode.
    fields_->setCodeReadOnly(true);

    auto* save = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);
    fields_->setSaveButton(save);

    auto* buttons = footButtons({save, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &Txiugaicaozuoyuan::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Txiugaicaozuoyuan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reloads only when opensWindow reports this show as an opening.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] { load(); });
}

void Txiugaicaozuoyuan::load() {
    fields_->focusCode();
    const auto record = OperatorStore(context_.db).find(EditedOperatorCode);
    // A vanished row shows empty name, password and rights, while the code edit still shows
    // EditedOperatorCode.
    OperatorRecord shown = record.value_or(OperatorRecord{});
    shown.code = EditedOperatorCode;
    fields_->showRecord(shown);
}

void Txiugaicaozuoyuan::save() {
    guarded(context_.prompt, [this] {
        const OperatorEdit::Result result =
            OperatorEdit(context_).modify(EditedOperatorCode, fields_->input());
        fields_->apply(result);
        if (result.outcome.done()) accept();
    });
}
