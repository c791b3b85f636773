#pragma once

#include <QDialog>
#include <memory>

class FooterGrid;
class GridExporter;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class RadioGroup;
struct Context;

// The sales record query: the goods sale lines by date, goods, customer and payment
// way with their sums and profit. The administrator exports the list and takes a line
// back (the goods return).
class Tpeijianxiaoshouchaxun : public QDialog {
    Q_OBJECT
  public:
    explicit Tpeijianxiaoshouchaxun(Context& context, QWidget* parent = nullptr);
    ~Tpeijianxiaoshouchaxun() override;

    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void query();
    void exportGrid();
    void returnLine();

    Context& context_;
    FooterGrid* grid_;
    QDateEdit* from_;
    QDateEdit* to_;
    QCheckBox* allDates_;
    QComboBox* goods_;
    QComboBox* customer_;
    RadioGroup* payment_;
    QLineEdit* profit_;
    QMenu* popup_;
    std::unique_ptr<GridExporter> exporter_;
};
