#pragma once

#include <QDate>

class Connection;

// The check at every login that the database accepts the dates the program writes:
// today is written into `小票`.`日期`. A subclass stands in for a database that
// refuses it.
class DateFormatProbe {
  public:
    virtual ~DateFormatProbe() = default;
    // True when the database took the date. Dates are written as ISO text, which the
    // database always takes, so the real probe refuses nothing; a database that
    // cannot be written at all throws DbError, to be reported as the error it is.
    virtual bool accepts(Connection& db, const QDate& today);
};
