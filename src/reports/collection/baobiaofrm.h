#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "reports/collection/collectionreport.h"

class DateRangeFields;
class FooterGrid;
class FormCatalog;
class GridExporter;
class QLineEdit;
struct Context;

// The operators' collection report "操作人员收款报表/结账单": each operator's takings
// of a period, every journal row, the cash and card totals, its A4 report and
// summary ticket, and the way to the settlement bill and the unpaid statistics.
// An MDI child of the main window.
class Tbaobiao : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("操作人员收款报表/结账单"); }

    Tbaobiao(Context& context, FormCatalog& catalog, QWidget* parent = nullptr);
    ~Tbaobiao() override;

    FooterGrid* summaryGrid() const { return summary_; }
    FooterGrid* detailGrid() const { return detail_; }

    void query();
    void printDetailReport();
    void printSummaryTicket();
    void openSettlementBill();
    void openUnpaidStatistics();
    void exportDetails();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // What the last query loaded, its operators in the order the summary grid lists
    // them (sorted by a title there): both papers print them so.
    CollectionReport::Listing listedAsShown() const;

    Context& context_;
    FormCatalog& catalog_;
    DateRangeFields* dates_ = nullptr;
    FooterGrid* summary_ = nullptr;
    FooterGrid* detail_ = nullptr;
    QLineEdit* cash_ = nullptr;
    QLineEdit* card_ = nullptr;
    QLineEdit* periodStart_ = nullptr;
    QLineEdit* periodEnd_ = nullptr;
    // What the last query loaded; both papers print it.
    std::optional<CollectionReport::Listing> listed_;
    std::unique_ptr<GridExporter> exporter_;
    bool shown_ = false;
};
