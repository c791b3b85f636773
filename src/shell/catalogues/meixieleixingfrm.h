#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class FooterGrid;
class GridExporter;
class QLineEdit;
class Txiugaileixing;
struct Context;

// The price catalogue's list window: services, items, prices, quick codes and
// discount flags, with search, the editors, deletes, the discount flags, the sheet
// import and the export.
class Tmeixieleixing : public QDialog {
    Q_OBJECT
  public:
    // `modifyForm` is the run's one modify editor; without one the window makes its own.
    Tmeixieleixing(Context& context, Txiugaileixing* modifyForm, QWidget* parent = nullptr);
    ~Tmeixieleixing() override;

    FooterGrid* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return search_; }
    Txiugaileixing* modifyForm() const { return modify_; }

    void search(const QString& text);
    void showAll();
    void refresh();
    void openNew();
    // Loads the current row into the modify editor; false without a current row.
    bool prepareModify();
    void openModify();
    void deleteCurrent();
    void deleteAll();
    void setDiscount(bool discount);
    void openImport();
    void exportGrid();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::optional<qint64> currentId() const;

    Context& context_;
    Txiugaileixing* modify_ = nullptr;
    FooterGrid* grid_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
