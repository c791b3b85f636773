/*
 * Dialog that asks for the reminder's balance threshold: a line edit between two labels and an OK
 * button that accepts. The edit is cleared and focused when the window opens, and an event filter
 * on it drops printable keys other than digits, "." and "-". threshold() hands over the trimmed
 * text, which the caller still has to validate as a number.
 */
#include "members/sms/tixingbiaozhunfrm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"

Ttixingbiaozhun::Ttixingbiaozhun(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("tixingbiaozhun"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("卡内金额低于多少元短信提醒"));
    edit_->setObjectName(QStringLiteral("Edit1"));
    // The dialog itself filters the edit's key presses, in eventFilter below.
    edit_->installEventFilter(this);
    auto* okButton = formButton(QStringLiteral("Button1"), QStringLiteral("确定"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("卡内金额小于（等于）"), this));
    row->addWidget(edit_);
    row->addWidget(new QLabel(QStringLiteral("元  进行短信提醒"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(footButtons({okButton}));
}

QString Ttixingbiaozhun::threshold() const {
    const QString text = edit_->text().trimmed();
    // An empty field gives "0", so the member list uses a threshold of 0 rather than a refusal.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

void Ttixingbiaozhun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The field is cleared and entered only when opensWindow reports true for this show event; any
    // other show keeps the edit's text.
    if (!opensWindow(event)) return;
    edit_->clear();
    enterField(edit_);
}

bool Ttixingbiaozhun::eventFilter(QObject* watched, QEvent* event) {
    // Combinations with Ctrl alone pass through. The filter looks at single keys only, so text
    // such as "1-." can still be typed; SmsMemberList::threshold refuses it later.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Delete, Enter) keep their work; of the keys that
        // type a character only these pass.
        if (!text.isEmpty() && text.at(0).isPrint() && key->modifiers() != Qt::ControlModifier &&
            !QStringLiteral("0123456789.-").contains(text.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
