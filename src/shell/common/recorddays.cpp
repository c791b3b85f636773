/*
 * Keeps the record date, whether it was set, and a dependent date. reset, set and follow recompute
 * the dependent date through the follow rule. pick alone stores a date as given.
 */
#include "shell/common/recorddays.h"

void RecordDays::reset(const QDate& today) {
    set_ = false;
    picked_ = false;
    date_ = today;
    dependent_ = following(today);
}

void RecordDays::set(const QDate& date) {
    set_ = true;
    picked_ = false;
    date_ = date;
    dependent_ = following(date);
}

void RecordDays::pick(const QDate& dependent) {
    // Picking the date already shown is not a pick, so the date keeps following.
    if (dependent == dependent_) return;
    picked_ = true;
    dependent_ = dependent;
}

void RecordDays::follow() {
    picked_ = false;
    dependent_ = following(date_);
}

QDate RecordDays::dependentOn(const QDate& today) const {
    // An unpicked date follows that day's record date, e.g. from the later today when nothing was
    // set.
    return picked_ ? dependent_ : following(dateOn(today));
}

QDate RecordDays::take(const QDate& today) {
    dependent_ = dependentOn(today);
    date_ = dateOn(today);
    return date_;
}
