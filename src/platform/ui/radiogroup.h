#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A titled group of radio buttons with one chosen item, addressed by its index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    // The items run down `columns` columns, filled row by row.
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr,
               int columns = 1);

    int itemIndex() const;
    void setItemIndex(int index);

  private:
    QButtonGroup* buttons_;
};
