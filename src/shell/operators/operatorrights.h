#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The rights an operator can be given in the operators forms: which `操作员` column
// each rights box sets and shows. Columns 8 and 35 to 40 have no box and are never
// written by these forms.
class OperatorRights {
  public:
    struct Box {
        int column;
        QString name;         // object name of the check box
        QString caption;      // on the add form and the modify dialog
        QString listCaption;  // on the operators list
    };

    // The 33 boxes in column order.
    static const QList<Box>& boxes();
    // The columns the boxes stand for (1 to 7 and 9 to 34).
    static QList<int> columns();
    static QSet<int> all();
};
