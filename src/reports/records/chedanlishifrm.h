#pragma once

#include <QWidget>

class DateRangeFields;
class ItemList;
class QLineEdit;
struct Context;

// The cancelled-order history "顾客撤单历史记录": the cancelled received items, all of
// them, those received in a date range, of one order number or holding a text;
// unpaid rows in red, an item's photo, the export. An MDI child of the main window.
class Tchedanlishi : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("顾客撤单历史记录"); }

    explicit Tchedanlishi(Context& context, QWidget* parent = nullptr);
    ~Tchedanlishi() override;

    ItemList* items() const { return items_; }
    // "查询": the range of receiving dates, or every date when ticked.
    void search();
    // "显示全部".
    void showAll();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    DateRangeFields* dates_ = nullptr;
    QLineEdit* orderNumber_ = nullptr;
    QLineEdit* partialText_ = nullptr;
    ItemList* items_ = nullptr;
    bool shown_ = false;
};
