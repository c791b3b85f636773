/*
 * A modal change calculator. setAmountDue fills the due label and preloads the received edit with
 * the same amount. Every edit of the received text recomputes the change as received minus due,
 * and the event filter keeps the edit to digits, the point and the minus sign. Enter in the edit
 * or 确定 accepts, and change() returns whatever the change label last showed.
 */
#include "orders/receiving/zhaolingfrm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/sys/decimaltext.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/typedcharacter.h"

Tzhaoling::Tzhaoling(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      due_(new QLabel(this)),
      received_(new QLineEdit(this)),
      change_(new QLabel(QStringLiteral("0"), this)) {
    setObjectName(QStringLiteral("zhaoling"));
    setWindowTitle(QStringLiteral("收款找零计算"));
    due_->setObjectName(QStringLiteral("Label4"));
    received_->setObjectName(QStringLiteral("Edit1"));
    change_->setObjectName(QStringLiteral("Label5"));
    QFont big = font();
    // Six points above the dialog's own font and bold, applied alike to the due, received and
    // change widgets.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(due_), static_cast<QWidget*>(received_),
                       static_cast<QWidget*>(change_)})
        w->setFont(big);
    // The dialog sees the edit's key presses before the edit does; see eventFilter.
    received_->installEventFilter(this);
    connect(received_, &QLineEdit::textChanged, this, &Tzhaoling::receivedChanged);
    auto* ok = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the received edit accepts the dialog just as 确定 does.
    connect(received_, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("合计金额："), this), 0, 0);
    grid->addWidget(due_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("元"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("收款："), this), 1, 0);
    grid->addWidget(received_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("找零："), this), 2, 0);
    grid->addWidget(change_, 2, 1, 1, 2);
    grid->addWidget(ok, 3, 1, 1, 2, Qt::AlignRight);
}

void Tzhaoling::setAmountDue(const QString& amount) {
    due_->setText(amount.trimmed());
    // Setting the text fires textChanged and runs receivedChanged once; the next line then puts
    // the change back to "0" regardless.
    received_->setText(amount);
    change_->setText(QStringLiteral("0"));
    // Selected, so the first digit typed replaces the preset amount instead of being appended to
    // it.
    received_->selectAll();
    enterField(received_);
}

QString Tzhaoling::change() const { return change_->text(); }

void Tzhaoling::receivedChanged() {
    const std::optional<double> received = DecimalText::parse(received_->text());
    const std::optional<double> due = DecimalText::parse(due_->text());
    // Half-typed amounts leave the last change standing.
    if (!received || !due) return;
    // A shortfall shows as a negative change; e.g. due 37.5 and received 50 gives 12.5, while
    // received 30 gives -7.5.
    change_->setText(DecimalText::format(DecimalText::round6(*received - *due)));
}

bool Tzhaoling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == received_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Digits, the point and the minus sign; keys that type nothing (Backspace,
        // Delete, Tab, Escape, Enter, the arrows) do their work.
        if (typesCharacter(text)) {
            const QChar c = text.at(0);
            // Returning true swallows the key, so letters never reach the edit. The point and
            // minus are accepted anywhere in the text, and parse decides later whether the result
            // is a number.
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
