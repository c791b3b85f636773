#pragma once

#include <QDate>
#include <QObject>

class QDateEdit;
struct Context;

// The date picker of a form whose records carry a date (recharge, card issue). It
// shows today and only the administrator may change it. A record takes the date the
// administrator set there since the form was reset, else the day of the save: a form
// left open over midnight dates the next morning's records with that morning's day.
class RecordDate : public QObject {
  public:
    RecordDate(Context& context, QDateEdit* picker);

    // Today, changeable by the administrator only, nothing set.
    void reset();
    // The date a record saved now takes; the picker shows it from then on.
    QDate take();

  private:
    Context& context_;
    QDateEdit* picker_;
    bool set_ = false;  // the administrator picked a date since the reset
};
