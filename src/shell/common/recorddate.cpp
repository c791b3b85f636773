#include "shell/common/recorddate.h"

#include <QDateEdit>
#include <QSignalBlocker>

#include "shell/common/context.h"

RecordDate::RecordDate(Context& context, QDateEdit* picker, SetBy setBy)
    : QObject(picker), context_(context), picker_(picker), setBy_(setBy) {
    connect(picker_, &QDateEdit::userDateChanged, this, [this] { set_ = true; });
}

void RecordDate::reset() {
    {
        const QSignalBlocker blocker(picker_);
        picker_->setDate(context_.clock.today());
    }
    picker_->setEnabled(setBy_ == SetBy::Anyone || context_.session.isAdministrator());
    set_ = false;
}

QDate RecordDate::take() {
    if (set_) return picker_->date();
    const QDate today = context_.clock.today();
    const QSignalBlocker blocker(picker_);
    picker_->setDate(today);
    return today;
}
