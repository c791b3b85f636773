#pragma once

#include <QDate>
#include <functional>

// The date a record takes and the date that follows from it, as a form shows them,
// without the widgets. The record date is today until the operator sets one; a date
// set is kept, and otherwise a record saved on a later day takes that day, so that a
// form left open over midnight dates the next morning's records with that morning.
// A dependent date (the receiving desk's pickup date, so many days on) follows the
// record date wherever it moves, unless the operator picked it.
class RecordDays {
  public:
    // The dependent date of a record date; none by default.
    using Follow = std::function<QDate(const QDate& recordDate)>;

    explicit RecordDays(Follow follow = {}) : follow_(std::move(follow)) {}

    // Today, nothing set or picked.
    void reset(const QDate& today);
    // The operator set the record date: it is kept, and the dependent date follows it.
    void set(const QDate& date);
    // The operator picked the dependent date: it is kept until the record date is set
    // again, the dependent date follows anew or the form is reset.
    void pick(const QDate& dependent);
    // The dependent date follows the record date again (its rule changed).
    void follow();

    QDate shown() const { return date_; }
    QDate dependentShown() const { return dependent_; }
    bool isSet() const { return set_; }

    // The dates a record saved on `today` takes; nothing moves.
    QDate dateOn(const QDate& today) const { return set_ ? date_ : today; }
    QDate dependentOn(const QDate& today) const;
    // The dates move on to those of a record saved on `today`; returns the record date.
    QDate take(const QDate& today);

  private:
    QDate following(const QDate& date) const { return follow_ ? follow_(date) : QDate(); }

    Follow follow_;
    QDate date_;
    QDate dependent_;
    bool set_ = false;
    bool picked_ = false;
};
