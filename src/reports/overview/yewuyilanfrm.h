#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "reports/overview/overviewrows.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class ItemInfoEditor;
class ItemList;
class QComboBox;
class QTabWidget;
class RadioGroup;
struct Context;

// The business overview "业务一览": for a date range, on five tabs, the items received
// and still in the shop, the items handed back, the new cards' first deposits, the
// other card credits and the goods sales; the item tabs narrowed by payment state and
// item name, their photos, unpaid rows in red; the administrator's exports; and the
// item edit of a received item's colour, brand, accessories, remarks and customer.
// An MDI child of the main window.
class Tyewuyilan : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("业务一览"); }

    // `editor` shows the item edit dialog and saves the row; without one the item
    // edit only makes "收件" current.
    explicit Tyewuyilan(Context& context, ItemInfoEditor* editor = nullptr,
                        QWidget* parent = nullptr);
    ~Tyewuyilan() override;

    FooterGrid* grid(OverviewRows::Tab tab) const { return grids_.at(index(tab)); }

    // "查询": every tab from the range and the filters.
    void search();
    // "显示全部": every tab without range or filters; the controls stay as they are.
    void showAll();
    // "完善收件物品(顾客)信息".
    void editItem();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    static int index(OverviewRows::Tab tab) { return static_cast<int>(tab); }
    void list(OverviewRows::Tab tab, const OverviewRows::Statement& statement);
    void exportTab(OverviewRows::Tab tab);
    void showPhoto(OverviewRows::Tab tab);
    bool administrator();

    Context& context_;
    ItemInfoEditor* editor_;
    DateRangeFields* dates_ = nullptr;  // DateTimePicker1, DateTimePicker2
    RadioGroup* payment_ = nullptr;
    QComboBox* itemNames_ = nullptr;
    QTabWidget* pages_ = nullptr;
    std::array<ItemList*, 2> itemLists_{};
    std::array<FooterGrid*, OverviewRows::kTabCount> grids_{};
    std::array<std::unique_ptr<GridExporter>, OverviewRows::kTabCount> exporters_;
    bool shown_ = false;
};
