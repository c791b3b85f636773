#include "shell/common/cardfieldlookup.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

// Runs a CardEntry's lookup for one line edit, either on Enter or when the focus settles away from
// the field, and acts on the answer. A refusal shows its box, may empty the field, puts the focus
// back and emits refused. A pass moves to the named field and emits passed, and a found member
// ends the run. The object is parented to the field, and running_ keeps a lookup from starting
// inside another.
CardFieldLookup::CardFieldLookup(Context& context, CardEntry entry, QLineEdit* field)
    : QObject(field), context_(context), entry_(std::move(entry)), field_(field) {
    if (entry_.onEnter)
        field->installEventFilter(this);
    else
        new FieldLeave(field, FieldLeave::When::FocusSettled, [this] { run(); });
}

bool CardFieldLookup::eventFilter(QObject* watched, QEvent* event) {
    // While a lookup runs, keys pass through untouched; otherwise Return and Enter start the
    // lookup and, returned as handled, go no further.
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
    // running_ is set around the guarded call so that a run asked for during the lookup, as when
    // the focus moves while a box is open, returns at once.
    running_ = true;
    guarded(context_.prompt, [this] { lookUp(); });
    running_ = false;
}

void CardFieldLookup::lookUp() {
    const QString card = entry_.cardText(field_->text());
    // The text is written back only when cardText changed it.
    if (card != field_->text()) field_->setText(card);
    const CardEntry::Answer answer = entry_.lookUp(card);

    if (const auto* stop = std::get_if<CardEntry::Refused>(&answer)) {
        stop->refusal.show(context_.prompt);
        // The field is checked again after the box, since the lookup stops when it is gone.
        if (!field_) return;
        if (stop->emptiesCard) field_->clear();
        enterField(field_);
        emit refused(*stop);
        return;
    }
    if (std::holds_alternative<CardEntry::Found>(answer)) return;
    // Found and Refused have returned above, so only Passed can be left here.
    const QString focus = std::get<CardEntry::Passed>(answer).focus;
    if (!focus.isEmpty() && field_)
        if (auto* next = field_->window()->findChild<QWidget*>(focus)) enterField(next);
    emit passed(focus);
}
