#pragma once

#include <QDialog>
#include <memory>

class DateRangeFields;
class FooterGrid;
class GridExporter;
class RadioGroup;
struct Context;

// The unpaid statistics "未付款统计": every unpaid received item of a period and
// customer kind, with the pieces and the amount outstanding. Long-lived; shown
// modally by the collection report.
class Tweifutongji : public QDialog {
    Q_OBJECT
  public:
    explicit Tweifutongji(Context& context, QWidget* parent = nullptr);
    ~Tweifutongji() override;

    FooterGrid* grid() const { return grid_; }
    void query();
    void exportGrid();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    FooterGrid* grid_ = nullptr;
    DateRangeFields* dates_ = nullptr;
    RadioGroup* customers_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
