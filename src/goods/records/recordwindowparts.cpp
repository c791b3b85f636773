/*
 * Builders shared by the sales and the intake record windows; each creates Qt objects parented to
 * the window or grid passed in. The filter box helpers work as a pair: fill puts the "all" label
 * at index 0, and criterion compares the box with whatever item 0 holds, so criterion reads "no
 * condition" only after fill has run. lineMenu and exportOnClick send their extra entry points
 * (the menu item, an activated row) through a button's click, so each action has a single slot.
 */
#include "goods/records/recordwindowparts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/records/recordcriteria.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

namespace RecordWindowParts {

DateRangeFields* dateCondition(QWidget* window) {
    DateRangeFields::Setup setup;
    // Column arrangement stacks the date fields vertically.
    setup.arrangement = DateRangeFields::Arrangement::Column;
    return new DateRangeFields(setup, window);
}

QGroupBox* dateGroup(DateRangeFields* dates, QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("日期条件"), parent);
    (new QVBoxLayout(group))->addWidget(dates);
    return group;
}

QComboBox* filterCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    makeEditable(combo);
    // Keeps the box wide enough for about twelve characters, whatever its items hold.
    combo->setMinimumContentsLength(12);
    return combo;
}

void fill(QComboBox* combo, const QString& all, const QStringList& names) {
    // Clearing first means refilling on each opening drops names no longer present and leaves no
    // duplicates.
    combo->clear();
    combo->addItem(all);
    combo->addItems(names);
    combo->setCurrentIndex(0);
}

std::optional<QString> criterion(const QComboBox* combo) {
    // Item 0 is the label fill put there. Example: index 0 showing "全部商品名称" gives no criterion,
    // while " A12 " typed over it gives "A12".
    return RecordCriteria::comboCriterion(combo->currentIndex(), combo->currentText(),
                                          combo->itemText(0));
}

QMenu* lineMenu(QWidget* window, FooterGrid* grid, const QString& item, QPushButton* button) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* n1 = menu->addAction(item);
    n1->setObjectName(QStringLiteral("N1"));
    QObject::connect(n1, &QAction::triggered, button, &QPushButton::click);
    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        view, &QWidget::customContextMenuRequested, menu,
        [menu, view](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return menu;
}

std::unique_ptr<GridExporter> exportOnClick(Context& context, FooterGrid* grid, QPushButton* button,
                                            const QString& fileName, const QString& refusal) {
    auto exporter = std::make_unique<GridExporter>(
        context.prompt, context.desktop,
        GridExporter::Options{fileName, [&context, refusal] {
                                  return context.session.requireAdministrator(
                                      context.prompt, QStringLiteral("提示"), refusal);
                              }});
    GridExporter* run = exporter.get();
    // The slot holds a raw pointer to the exporter, so the caller must keep the returned
    // unique_ptr alive as long as the button. The grid is the receiver, so the connection ends
    // when the grid is destroyed.
    QObject::connect(button, &QPushButton::clicked, grid, guardedSlot(context.prompt, [run, grid] {
                         // grid->snapshot() is called only when the exporter invokes this lambda,
                         // so the rows exported are those in the grid at that moment.
                         run->run([grid] { return grid->snapshot(); });
                     }));
    grid->setHint(QStringLiteral("双击表格可导出到EXCEL"));
    // An activated row clicks the button, so a double click on the list follows the same path as
    // the export button.
    QObject::connect(grid, &FooterGrid::rowActivated, button, &QPushButton::click);
    return exporter;
}

}  // namespace RecordWindowParts
