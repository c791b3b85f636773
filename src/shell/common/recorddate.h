#pragma once

#include <QDate>
#include <QObject>

#include "shell/common/recorddays.h"

class QDateEdit;
struct Context;

// The date picker of a form whose records carry a date (recharge, card issue, a
// stock intake). It shows today and only the administrator may change it, or every
// operator where the form leaves it open to all. A record takes the date set there
// since the form was reset, else the day of the save: a form left open over midnight
// dates the next morning's records with that morning's day.
class RecordDate : public QObject {
  public:
    enum class SetBy { Administrator, Anyone };

    RecordDate(Context& context, QDateEdit* picker, SetBy setBy = SetBy::Administrator);

    // Today, changeable by whom the form lets, nothing set.
    void reset();
    // The date a record saved now takes; the picker shows it from then on.
    QDate take();

  private:
    Context& context_;
    QDateEdit* picker_;
    SetBy setBy_;
    RecordDays days_;
};
