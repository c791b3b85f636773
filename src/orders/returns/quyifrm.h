#pragma once

#include <QDate>
#include <QWidget>

#include "orders/returns/returndesksearch.h"
#include "orders/returns/returnhandback.h"

class DateRangeFields;
class DebtPaymentPanel;
class FormCatalog;
class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RadioGroup;
class RecordDate;
class ReturnItemList;
struct Context;

// The return desk (付件): finds a customer's open items, lists them with check boxes
// and hands the ticked ones back; it also corrects the customer's name and phone,
// shows an item's details and photo and reprints the receipt; it collects unpaid
// amounts on its payment panel, cancels orders and moves items to other tags. An MDI
// child that frees itself on close. The work is ReturnDeskSearch's, ReturnHandBack's,
// DebtPayment's and ReturnListCommands'.
class Tquyi : public QWidget {
    Q_OBJECT
  public:
    Tquyi(Context& context, FormCatalog& catalog, QWidget* parent = nullptr);

    ReturnItemList* itemList() const { return list_; }

    // For the commands that act on the list besides the hand-back (cancellation, tag
    // changes, the payment panel):
    // the 编号 of the ticked rows, in list order;
    QStringList tickedIds() const;
    // the current row's 编号 and 牌号 (trimmed), empty without a current row;
    QString currentId() const;
    QString currentTag() const;
    // the date a hand-back, payment or cancellation made now takes (the 付件日期
    // picker's when the administrator set one, else today);
    QDate returnDate();
    // empties the list after a command, the selection labels back to "0" and
    // "选中0行", the focus on the search text;
    void clearAfterCommand();
    // writes a new tag into the row of `id`;
    void setTagCell(const QString& id, const QString& tag);
    // the ticked rows that read "未付款" (编号, 牌号, 总价格), in list order;
    QList<ReturnHandBack::Item> tickedUnpaidItems() const;
    // shows the rows of `ids` as paid by the payer once the payment is committed.
    void showPaid(const QStringList& ids, const QString& payerCard, const QString& payerName);

  signals:
    // The unpaid total of the ticked rows after every change of the ticks or rows
    // (the payment panel's amount follows it).
    void selectionSummaryChanged(const QString& unpaidTotal);

  public slots:
    // BitBtn4 补收欠款.
    void openPaymentPanel();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildSearch();
    QWidget* buildDatePanel();
    QMenu* buildPopup();
    void prepareOnShow();

    // The searches and what every one of them does after reading.
    void exactSearch();
    void fuzzySearch();
    void allOpenSearch();
    void receivedSearch();
    void showResult(const ReturnDeskSearch::Result& result);
    // FillItemList: the rows, then every row ticked or none as 全选 says.
    void fillItemList(const QList<QStringList>& rows);
    // UpdateSelectionSummary.
    void updateSelectionSummary();
    QString takeSearchText();

    void handBack();
    void showDetails();
    void correctCustomer(bool name);
    void copyPhone();
    void showPhoto();
    void reprintReceipt();
    bool requireRow();
    void cancelOrders();
    // 选择或修改牌号 (chosen) or 直接增加到已经存放物品的牌号上 (typed) on the current row.
    void changeTag(bool chosen);

    Context& context_;
    FormCatalog& catalog_;
    bool shownOnce_ = false;

    RadioGroup* criterion_;           // RzRadioGroup1
    QLineEdit* searchText_;           // Edit1
    QPushButton* exact_;              // BitBtn2
    QLineEdit* balance_;              // Edit11
    QDateEdit* returnDate_;           // DateTimePicker1
    RecordDate* returnDay_;           // the day a hand-back or payment takes
    QGroupBox* datePanel_;            // GroupBox6
    DateRangeFields* receivedDates_;  // DateTimePicker2, DateTimePicker3
    QPushButton* dateSearch_;         // BitBtn12
    QLabel* count_;                   // Label14
    QCheckBox* selectAll_;            // CheckBox1
    ReturnItemList* list_;            // ListView1
    QLabel* unpaid_;                  // Label3
    QPushButton* handBack_;           // BitBtn1
    QPushButton* collect_;            // BitBtn4
    DebtPaymentPanel* paymentPanel_;  // GroupBox4
};
