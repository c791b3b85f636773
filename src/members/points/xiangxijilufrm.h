#pragma once

#include <QDialog>
#include <memory>

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct Context;

// The points ledger: every gain and loss of points, by date range and by a text in
// one of its columns; the administrator deletes a wrong row and its points go back.
class Txiangxijilu : public QDialog {
    Q_OBJECT
  public:
    explicit Txiangxijilu(Context& context, QWidget* parent = nullptr);
    ~Txiangxijilu() override;

    FooterGrid* DBGridEh1 = nullptr;
    DateRangeFields* dates = nullptr;  // DateTimePicker1, DateTimePicker2
    QCheckBox* CheckBox1 = nullptr;    // its 查询全部日期
    QCheckBox* CheckBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // 删除记录
    QPushButton* BitBtn2 = nullptr;  // 开始查询
    QPushButton* BitBtn3 = nullptr;  // 退出
    QPushButton* BitBtn6 = nullptr;  // EXCEL

    void query();
    void deleteRow();
    void exportRows();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    std::unique_ptr<GridExporter> exporter_;
};
