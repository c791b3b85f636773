/*
 * Lays out the add-operator MDI child around an OperatorFields and wires its save and quit
 * buttons. Save runs OperatorEdit::add inside guarded and hands the result to the fields. On
 * success it empties them for the next operator and emits operatorAdded; on a refusal the form
 * stays as apply left it.
 */
#include "shell/operators/xinzengcaozuorenyuan.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/operators/operatoredit.h"
#include "shell/operators/operatorfields.h"

Txinzengcaozuorenyuan::Txinzengcaozuorenyuan(Context& context, QWidget* parent)
    : QWidget(parent), context_(context), fields_(new OperatorFields(this)) {
    setObjectName(QStringLiteral("xinzengcaozuorenyuan"));
    setWindowTitle(QStringLiteral("新增操作人员"));

    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn3"));
    // Gives the fields the button that Return in the repeat edit should reach and press.
    fields_->setSaveButton(save);

    auto* buttons = footButtons({save, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &Txinzengcaozuorenyuan::save);
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Txinzengcaozuorenyuan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts empty: a restore from minimised keeps what was typed.
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(120, 100));
    // clear() also puts the focus on the code edit.
    fields_->clear();
}

void Txinzengcaozuorenyuan::save() {
    guarded(context_.prompt, [this] {
        const OperatorEdit::Result result = OperatorEdit(context_).add(fields_->input());
        fields_->apply(result);
        // A refusal stops here, after apply has already cleared and focused the refused field.
        if (!result.outcome.done()) return;
        fields_->clear();
        emit operatorAdded();
    });
}
