#pragma once

#include <QWidget>
#include <memory>

#include "members/recharge/cardjournal.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
struct Context;

// The history window of one card journal: the recharges (class Tchongzhijilu) or the
// card payments (class Tshuakajilu), by card and dates, with the distinct members
// found, the footer totals and the administrator's export.
class CardJournalWindow : public QWidget {
    Q_OBJECT
  public:
    CardJournalWindow(Context& context, CardJournal::Journal journal, QWidget* parent = nullptr);
    ~CardJournalWindow() override;

    static QString caption(CardJournal::Journal journal);

    FooterGrid* grid = nullptr;  // DBGridEh1 or DBGridEh2
    QLineEdit* Edit1 = nullptr;
    DateRangeFields* dates = nullptr;   // DateTimePicker1, DateTimePicker2, CheckBox2
    QCheckBox* CheckBox1 = nullptr;     // 显示全部会员
    RadioGroup* RadioGroup1 = nullptr;  // the recharge history only
    QLineEdit* Edit2 = nullptr;         // 查询到的会员数量
    QPushButton* queryButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* exitButton = nullptr;

    void query();
    void exportRows();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    CardJournal journal_;
    std::unique_ptr<GridExporter> exporter_;
    bool placed_ = false;
};
