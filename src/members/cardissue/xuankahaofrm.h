#pragma once

#include <QDialog>

#include "members/cardissue/introducerpicker.h"

class QTableWidget;

// The introducer picker: the members who share the phone typed as introducer; a
// click on any cell takes that member and closes it.
class Txuankahao : public QDialog, public IntroducerPicker {
    Q_OBJECT
  public:
    explicit Txuankahao(QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;

    QString pick(const QList<CardHolder>& candidates) override;

  private:
    int chosen_ = 0;
};
