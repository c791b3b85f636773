/*
 * Builds the date condition's widgets from a Setup and answers for them afterwards. The
 * constructor makes both pickers and the optional tick, then lays them out in a grid or a row as
 * the arrangement asks. reset sets them, and allDates, from, to and period read them.
 */
#include "platform/ui/daterangefields.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/datepicker.h"

DateRangeFields::DateRangeFields(const Setup& setup, QWidget* parent)
    : QWidget(parent),
      from_(datePicker(setup.fromName, this)),
      to_(datePicker(setup.toName, this)) {
    // With empty text allDates_ stays null, and every later use checks for that.
    if (!setup.allDatesText.isEmpty()) {
        // A tick laid out apart belongs to the window, beside its other ticks.
        allDates_ = new QCheckBox(setup.allDatesText,
                                  setup.arrangement == Arrangement::TickApart ? parent : this);
        allDates_->setObjectName(setup.allDatesName);
    }
    auto* fromLabel = new QLabel(setup.fromLabel, this);
    auto* toLabel = new QLabel(setup.toLabel, this);
    if (setup.arrangement == Arrangement::Column) {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fromLabel, 0, 0);
        layout->addWidget(from_, 0, 1);
        layout->addWidget(toLabel, 1, 0);
        layout->addWidget(to_, 1, 1);
        if (allDates_) layout->addWidget(allDates_, 2, 0, 1, 2);
        // The pickers' column takes the spare width.
        layout->setColumnStretch(1, 1);
        // Returns so the grid is the only layout set on this widget.
        return;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fromLabel);
    layout->addWidget(from_);
    layout->addWidget(toLabel);
    layout->addWidget(to_);
    // Under TickApart the tick stays out of the row.
    if (allDates_ && setup.arrangement == Arrangement::Row) layout->addWidget(allDates_);
}

void DateRangeFields::reset(const QDate& day, bool allDates) {
    from_->setDate(day);
    to_->setDate(day);
    if (allDates_) allDates_->setChecked(allDates);
}

// False when there is no tick.
bool DateRangeFields::allDates() const { return allDates_ && allDates_->isChecked(); }
QDate DateRangeFields::from() const { return from_->date(); }
QDate DateRangeFields::to() const { return to_->date(); }

ReportPeriod DateRangeFields::period() const {
    // A standing tick wins over the dates. The dates go to between as picked, even when from lies
    // after to.
    return allDates() ? ReportPeriod::everyDate() : ReportPeriod::between(from(), to());
}
