#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/gridcolumn.h"
#include "reports/records/itemrows.h"

class QLineEdit;

class FooterGrid;
class GridExporter;
class QMenu;
struct Context;

// A list of received items (rows of 收衣明细) as the query windows show them: the
// grid with its footer and unpaid rows in red, the quick searches by order number
// and by partial text, the photo of the current row (by double-click or a context
// item) and the export of the grid.
class ItemList : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QList<GridColumn> columns;
        QString gridName = QStringLiteral("DBGridEh1");
        QString hint;
        // The quick searches keep to these items.
        ItemRows::Scope scope = ItemRows::Scope::NotCancelled;
        // The export's preset file name, and its gate: empty lets every operator
        // export; otherwise it shows its own refusal and returns false.
        QString exportName;
        std::function<bool()> exportPermitted;
        // A double-click on a row shows its photo.
        bool photoOnDoubleClick = true;
    };

    ItemList(Context& context, Options options, QWidget* parent = nullptr);
    ~ItemList() override;

    FooterGrid* grid() const { return grid_; }

    // Lists the statement's rows ordered by receiving date.
    void showRows(const ItemRows::Statement& statement);
    void searchOrderNumber(const QString& typed);
    void searchText(const QString& typed);
    // Runs the two quick searches on every change of their fields.
    void followQuickSearches(QLineEdit* orderNumber, QLineEdit* partialText);
    // Opens the current row's photo; nothing without a row or a picture, and no message.
    void showPhoto();
    void exportGrid();

    // Right-clicks on the grid open `menu`.
    void setContextMenu(QMenu* menu);

  private:
    Context& context_;
    Options options_;
    FooterGrid* grid_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
