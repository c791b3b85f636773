#pragma once

#include <QWidget>
#include <memory>

class FooterGrid;
class GridExporter;
class QPushButton;
struct Context;

// The loss log: every replaced card, its export, and the administrator's deletion of
// a row that makes the old number usable again; an MDI child.
class Tguashilishi : public QWidget {
    Q_OBJECT
  public:
    explicit Tguashilishi(Context& context, QWidget* parent = nullptr);
    ~Tguashilishi() override;

    FooterGrid* DBGridEh1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // 退出
    QPushButton* BitBtn2 = nullptr;  // EXCEL
    QPushButton* BitBtn3 = nullptr;  // 删除记录，旧卡号重新启用

    void reload();
    void exportRows();
    void deleteRow();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    std::unique_ptr<GridExporter> exporter_;
    bool placed_ = false;
};
