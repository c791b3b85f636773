#include "shell/common/cardfieldlookup.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/fieldleave.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

CardFieldLookup::CardFieldLookup(Context& context, MemberCardLookup::Form form, QLineEdit* field)
    : QObject(field), context_(context), form_(form), field_(field) {
    if (MemberCardLookup::rule(form_).trigger == MemberCardLookup::Trigger::Leave)
        new FieldLeave(field, FieldLeave::When::FocusSettled, [this] { run(); });
    else
        field->installEventFilter(this);
}

bool CardFieldLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && !running_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CardFieldLookup::run() {
    if (!field_ || running_) return;
    running_ = true;
    guarded(context_.prompt, [this] { lookUp(); });
    running_ = false;
}

void CardFieldLookup::lookUp() {
    const QString card = MemberCardLookup::cardText(form_, field_->text());
    if (card != field_->text()) field_->setText(card);
    const MemberCardLookup::Outcome outcome = MemberCardLookup(context_.db).lookup(form_, card);

    if (const auto* refusal = std::get_if<MemberCardLookup::Refused>(&outcome)) {
        refusal->show(context_.prompt);
        if (!field_) return;
        if (MemberCardLookup::emptiesCard(form_, *refusal)) field_->clear();
        field_->setFocus(Qt::OtherFocusReason);
        emit refused(*refusal);
        return;
    }
    if (const auto* member = std::get_if<CardHolder>(&outcome)) {
        emit found(*member);
        return;
    }
    const QString focus = std::get<MemberCardLookup::NoMember>(outcome).focus;
    if (!focus.isEmpty() && field_)
        if (auto* next = field_->window()->findChild<QWidget*>(focus))
            next->setFocus(Qt::OtherFocusReason);
    emit passed(focus);
}
