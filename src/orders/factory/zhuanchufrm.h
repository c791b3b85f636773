#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "orders/factory/factorylist.h"

class DateRangeFields;
class QCheckBox;
class QPushButton;
class QTableWidget;
class RadioGroup;
class TickList;
struct Context;

// 物品送工厂处理/返回: lists the items still in the shop or at the factory, ticks
// them and sends the ticked ones to the factory with a delivery note, or takes them
// back. Long-lived and shown modally; each showing starts on sending today's items.
class Tzhuanchu : public QDialog {
    Q_OBJECT
  public:
    explicit Tzhuanchu(Context& context, QWidget* parent = nullptr);

    static QString helpText();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    FactoryList::Direction direction() const;
    void directionChosen();
    void find();
    void showAll();
    // Loads the list; every row ticked or not as the select-all setting says.
    void list(const std::optional<FactoryList::Dates>& dates);
    // Puts rows into the list in the order given, with their ticks.
    void fill(const QList<FactoryList::Row>& rows, const QList<bool>& ticks);
    bool ticked(int row) const;
    void sortBy(int column);
    void transfer();

    Context& context_;
    RadioGroup* direction_;
    DateRangeFields* receivedDates_;  // DateTimePicker1, DateTimePicker2
    QTableWidget* list_;
    QCheckBox* selectAll_;
    TickList* ticks_ = nullptr;
    QPushButton* transferButton_;
    QList<FactoryList::Row> rows_;  // in the order shown
    std::optional<FactoryList::Dates> listedDates_;
};
