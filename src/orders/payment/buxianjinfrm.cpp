/*
 * A small modal form that takes the cash covering a card shortfall. It accepts an amount only when
 * the text parses as a number, stays within MoneyLimit and is at least the shortfall. The caller
 * sets the shortfall text before showing the dialog, and showEvent clears confirmed_ and prefills
 * the field with that text. A key filter restricts typing to digits and points, and confirm
 * chooses between accepting and an error message. After the dialog closes, the caller reads
 * confirmed() and cash().
 */
#include "orders/payment/buxianjinfrm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tbuxianjin::Tbuxianjin(Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      cash_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("buxianjin"));
    setWindowTitle(QStringLiteral("补现金"));
    cash_->setObjectName(QStringLiteral("Edit1"));
    // Key presses on the edit reach eventFilter before the edit handles them.
    cash_->installEventFilter(this);

    auto* caption = new QLabel(QStringLiteral("卡内金额不足,需补交现金"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    auto* unit = new QLabel(QStringLiteral("元"), this);
    unit->setObjectName(QStringLiteral("Label2"));
    auto* okButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    // An emptied amount reads as no cash rather than nothing; queued, because the
    // edit ignores a text set from its own change signal.
    connect(
        cash_, &QLineEdit::textChanged, this,
        [this] {
            // Setting "0" emits textChanged again, but "0" is not empty, so the replacement stops
            // after one round.
            if (cash_->text().trimmed().isEmpty()) cash_->setText(QStringLiteral("0"));
        },
        Qt::QueuedConnection);
    connect(cash_, &QLineEdit::returnPressed, okButton, &QPushButton::click);
    connect(okButton, &QPushButton::clicked, this, &Tbuxianjin::confirm);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* entry = new QHBoxLayout;
    entry->addWidget(cash_, 1);
    entry->addWidget(unit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(entry);
    layout->addLayout(footButtons({okButton, exitButton}));
}

QString Tbuxianjin::cash() const { return cash_->text().trimmed(); }

void Tbuxianjin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    confirmed_ = false;
    cash_->setText(shortfallAmount_);
    enterField(cash_);
    cash_->selectAll();
}

// Only digits and the point are typed into the amount; editing keys pass.
bool Tbuxianjin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cash_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (QChar c : text) {
            // A key whose text holds any other character is swallowed. Keys with an empty text,
            // such as the arrows, pass because the loop has nothing to test.
            const bool kept = c.unicode() < 32 || c.unicode() == 255 ||
                              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                              c == QLatin1Char('.');
            if (!kept) return true;
        }
    }
    // Every other event, and every other watched object, gets the default handling.
    return QDialog::eventFilter(watched, event);
}

void Tbuxianjin::confirm() {
    // The field is trimmed in place, so the shown text and cash() agree once the dialog is
    // accepted.
    cash_->setText(cash_->text().trimmed());
    const std::optional<double> given = DecimalText::parse(cash_->text());
    const std::optional<double> shortfall = DecimalText::parse(shortfallAmount_.trimmed());
    // The money limit is checked only on an amount that parses, and its message takes precedence
    // over the shortfall message.
    std::optional<QString> why = given ? MoneyLimit::exceeded(*given) : std::nullopt;
    // A text that is no number (a lone ".") is refused like too little cash.
    if (!why && given && shortfall && *given >= *shortfall) {
        confirmed_ = true;
        accept();
        return;
    }
    if (!why)
        why = QStringLiteral("对不起，至少要补现金：") + shortfallAmount_ + QStringLiteral("元！");
    // A refusal leaves the dialog open, unconfirmed, with the cursor back in the field for another
    // try.
    confirmed_ = false;
    context_.prompt.message(QStringLiteral("提示"), *why, Prompt::Icon::Error);
    enterField(cash_);
}
