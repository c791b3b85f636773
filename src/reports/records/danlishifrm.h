#pragma once

#include <QWidget>

class DateRangeFields;
class ItemList;
class QComboBox;
class QLineEdit;
class RadioGroup;
struct Context;

// The customer record query "顾客收/付件消费记录查询": received items not cancelled,
// found by order number, by part of a serial number, card, name or phone, or by the
// search's criteria; unpaid rows in red, an item's photo, the export. An MDI child
// of the main window.
class Tdanlishi : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("顾客收/付件消费记录查询"); }

    explicit Tdanlishi(Context& context, QWidget* parent = nullptr);
    ~Tdanlishi() override;

    ItemList* items() const { return items_; }
    // "查询".
    void search();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void holdDateMode();
    void fillPickList(QComboBox* box, const QString& first, int list);

    Context& context_;
    RadioGroup* customerKind_ = nullptr;
    RadioGroup* paymentState_ = nullptr;
    RadioGroup* paymentMethod_ = nullptr;
    RadioGroup* taken_ = nullptr;
    RadioGroup* dateMode_ = nullptr;
    QComboBox* services_ = nullptr;
    QComboBox* itemNames_ = nullptr;
    DateRangeFields* dates_ = nullptr;
    QLineEdit* orderNumber_ = nullptr;
    QLineEdit* partialText_ = nullptr;
    ItemList* items_ = nullptr;
    bool shown_ = false;
};
