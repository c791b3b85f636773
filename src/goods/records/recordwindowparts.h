#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QWidget;
struct Context;

// What the sales and the intake record windows build alike: the date condition, the
// filter boxes whose first item means every value, the line menu and the export.
namespace RecordWindowParts {

// "日期条件" around the window's 从 and 到 over "查询全部日期".
QGroupBox* dateGroup(DateRangeFields* dates, QWidget* parent);
// The window's date condition, each opening starting at today with every date ticked.
DateRangeFields* dateCondition(QWidget* window);

// An editable filter box: the operator picks a name or types one.
QComboBox* filterCombo(const char* name, QWidget* parent);
// The "全部…" item first, then the names; the first item chosen.
void fill(QComboBox* combo, const QString& all, const QStringList& names);
// The box's criterion: none while its first item stands untouched.
std::optional<QString> criterion(const QComboBox* combo);

// The line menu "PopupMenu1" on the grid; its one item clicks `button`.
QMenu* lineMenu(QWidget* window, FooterGrid* grid, const QString& item, QPushButton* button);

// The export of the grid's rows to `fileName`, for the administrator only (`refusal`
// otherwise): run by `button` and by a double click on the list, as its hint says.
std::unique_ptr<GridExporter> exportOnClick(Context& context, FooterGrid* grid, QPushButton* button,
                                            const QString& fileName, const QString& refusal);

}  // namespace RecordWindowParts
