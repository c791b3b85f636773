#pragma once

#include <QDate>
#include <QString>

// What a stock intake dialog hands over, as typed: the save trims each text and
// writes it back, and turns an empty price or quantity into "0", so that the dialog
// shows what was saved.
struct IntakeEntry {
    QString code;
    QString name;
    QString unit;
    QString costPrice;
    QString salePrice;
    QString quantity;
    QString remark;
    QDate date;
};
