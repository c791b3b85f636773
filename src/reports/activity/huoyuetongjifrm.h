#pragma once

#include <QDialog>
#include <memory>

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QLineEdit;
class QPushButton;
struct Context;

// The active customers "活跃客户统计": who spent more than a threshold on the items
// received in a range of days. Long-lived; each show resets the range and the
// threshold and keeps the last list.
class Thuoyuetongji : public QDialog {
    Q_OBJECT
  public:
    explicit Thuoyuetongji(Context& context, QWidget* parent = nullptr);
    ~Thuoyuetongji() override;

    FooterGrid* grid() const { return grid_; }
    void count();
    void exportGrid();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Context& context_;
    DateRangeFields* dates_ = nullptr;  // DateTimePicker1, DateTimePicker2
    QLineEdit* threshold_ = nullptr;
    QPushButton* countButton_ = nullptr;
    FooterGrid* grid_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
