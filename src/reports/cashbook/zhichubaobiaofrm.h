#pragma once

#include <QDialog>
#include <memory>

#include "platform/db/reportperiod.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QComboBox;
struct Context;

// The income and expense report "日常收入/支出报表": the cash book's entries by
// period, payer and description with their count and net sum; printed on A4,
// exported, and an entry deleted by the administrator.
class Tzhichubaobiao : public QDialog {
    Q_OBJECT
  public:
    explicit Tzhichubaobiao(Context& context, QWidget* parent = nullptr);
    ~Tzhichubaobiao() override;

    FooterGrid* grid() const { return grid_; }
    // The period the last listing used, as the print shows it.
    const ReportPeriod& listedPeriod() const { return listed_; }

    void query();
    void showAll();
    void removeCurrent();
    void print();
    void exportGrid();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void list(const QString& select, const QVariantList& values, const ReportPeriod& period);
    void fillChoices();

    Context& context_;
    FooterGrid* grid_ = nullptr;
    DateRangeFields* dates_ = nullptr;
    QComboBox* payer_ = nullptr;
    QComboBox* description_ = nullptr;
    ReportPeriod listed_ = ReportPeriod::everyDate();
    std::unique_ptr<GridExporter> exporter_;
};
