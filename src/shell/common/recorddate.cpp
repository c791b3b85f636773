/*
 * Couples RecordDays to a QDateEdit: the operator's edits mark the date set, while reset and take
 * write the computed date back.
 */
#include "shell/common/recorddate.h"

#include <QDateEdit>
#include <QSignalBlocker>

#include "shell/common/context.h"

RecordDate::RecordDate(Context& context, QDateEdit* picker, SetBy setBy)
    : QObject(picker), context_(context), picker_(picker), setBy_(setBy) {
    connect(picker_, &QDateEdit::userDateChanged, this,
            [this](const QDate& date) { days_.set(date); });
}

void RecordDate::reset() {
    days_.reset(context_.clock.today());
    {
        // Signals are blocked so this programmatic write is not recorded as a date the operator
        // set.
        const QSignalBlocker blocker(picker_);
        picker_->setDate(days_.shown());
    }
    picker_->setEnabled(setBy_ == SetBy::Anyone || context_.session.isAdministrator());
}

QDate RecordDate::take() {
    const QDate date = days_.take(context_.clock.today());
    const QSignalBlocker blocker(picker_);
    picker_->setDate(date);
    return date;
}
