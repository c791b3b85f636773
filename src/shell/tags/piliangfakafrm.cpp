/*
 * Builds the batch tag dialog and passes what is typed to TagBatch. On 保存, the four edits feed a
 * TagBatchRequest. The trimmed start and count come back into the edits, and the focus follows the
 * outcome's field name, which save matches against the edits' object names. A stored batch runs
 * the created callback and clears the edits, leaving the dialog open for the next batch. Opening
 * the window also clears whatever was left in the edits.
 */
#include "shell/tags/piliangfakafrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/tags/tagbatch.h"

Tpiliangfaka::Tpiliangfaka(Context& context, std::function<void()> created, QWidget* parent)
    : QDialog(parent),
      context_(context),
      created_(std::move(created)),
      prefix_(new QLineEdit(this)),
      suffix_(new QLineEdit(this)),
      start_(new QLineEdit(this)),
      count_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("piliangfaka"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("新增牌号"));
    // startEdit and countEdit must stay equal to TagBatch::startField() and countField(), because
    // save compares the refusal's focus with those names.
    prefix_->setObjectName(QStringLiteral("prefixEdit"));
    suffix_->setObjectName(QStringLiteral("suffixEdit"));
    start_->setObjectName(QStringLiteral("startEdit"));
    count_->setObjectName(QStringLiteral("countEdit"));
    // The start number takes digits only; the count digits, the minus sign and the point.
    start_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), start_));
    count_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), count_));
    // textEdited fires only on the operator's typing, never on setText or clear. The writes in
    // save and clearEdits therefore never raise the negative-count message.
    connect(count_, &QLineEdit::textEdited, this, &Tpiliangfaka::countEdited);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("前   缀"), prefix_);
    fields->addRow(QStringLiteral("后   缀"), suffix_);
    fields->addRow(QStringLiteral("起始牌号"), start_);
    fields->addRow(QStringLiteral("牌号数量"), count_);

    auto* note = new QLabel(
        QStringLiteral(
            "说明：前缀和后缀可以不填写；起始牌号只填写数字，不要带前缀和后缀。\n例如：前缀A，起始牌号098，数量3，新增的牌号是A098、A099、A100。"),
        this);
    note->setWordWrap(true);

    auto* saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* exitButton = new QPushButton(QStringLiteral("退出"), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    // Enter on the focused "保存" button presses it; Enter in the edits only moves on.
    exitButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &Tpiliangfaka::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* enter = new EnterFocusChain(this);
    enter->chain({prefix_, suffix_, start_, count_, saveButton});

    auto* buttons = footButtons({saveButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons);
}

void Tpiliangfaka::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The edits are cleared only when opensWindow accepts the event; other show events keep what
    // was typed.
    if (!opensWindow(event)) return;
    clearEdits();
}

void Tpiliangfaka::clearEdits() {
    // enterField(prefix_) puts the operator back at the first edit for the next batch.
    for (QLineEdit* edit : {prefix_, suffix_, start_, count_}) edit->clear();
    enterField(prefix_);
}

// Only text that is exactly "-" is caught, as when a minus is typed into an empty edit. Any other
// text holding a minus or a point goes on to TagBatch. For example, "-3" parses there as a count
// of -3, which stores nothing.
void Tpiliangfaka::countEdited(const QString& text) {
    if (text != QLatin1String("-")) return;
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("新增牌号数量不能为负！"),
                            Prompt::Icon::Error);
    count_->clear();
    enterField(count_);
}

// The trimmed values are written back before the outcome is handled, so the edits show what was
// checked. A refusal that names neither field moves no focus.
void Tpiliangfaka::save() {
    guarded(context_.prompt, [this] {
        TagBatchRequest request{prefix_->text(), suffix_->text(), start_->text(), count_->text()};
        const TagBatch::Result result = TagBatch(context_).run(request);
        start_->setText(result.start);
        count_->setText(result.count);
        if (result.outcome.done()) {
            if (created_) created_();
            clearEdits();
        } else if (result.outcome.focus() == TagBatch::startField()) {
            enterField(start_);
        } else if (result.outcome.focus() == TagBatch::countField()) {
            enterField(count_);
        }
    });
}
