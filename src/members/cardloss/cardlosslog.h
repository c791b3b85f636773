#pragma once

#include <QList>
#include <QString>

#include "platform/ui/gridcolumn.h"

struct Context;

// The loss log 挂失记录: its list and the administrator's deletion of a row, which
// makes the old number usable again.
class CardLossLog {
  public:
    static QList<GridColumn> columns();
    // Every row, without ORDER BY; the list orders by defaultOrder().
    static QString statement();
    static QString defaultOrder();

    explicit CardLossLog(Context& context) : context_(context) {}

    // Deletes the row with this id after the administrator check and the question.
    // Returns true when it was deleted.
    bool remove(qint64 id);

  private:
    Context& context_;
};
