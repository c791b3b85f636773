#pragma once

#include <QDialog>

#include "members/cardissue/introducerpicker.h"

class QTableWidget;

// The introducer picker: the members who share the phone typed as introducer. A click
// on a cell, Enter or Space takes the current row's member and closes it; Esc or the
// close box closes it with that member too.
class Txuankahao : public QDialog, public IntroducerPicker {
    Q_OBJECT
  public:
    explicit Txuankahao(QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;

    QString pick(const QList<CardHolder>& candidates) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
