#pragma once

#include <QList>
#include <QWidget>

class FooterGrid;
class QTabWidget;
struct AttributeList;
struct Context;

// The colour, remark/defect, brand and accessory lists, one tab each, with their
// add dialogs and deletes; an MDI child of the main window.
class Txiangmu : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("颜色/备注(瑕疵)/品牌/附件设置"); }

    explicit Txiangmu(Context& context, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    FooterGrid* grid(int tab) const { return grids_.value(tab); }

    void reload(int tab);
    void openAdd(int tab);
    void deleteOne(int tab);
    void deleteAll(int tab);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildTab(int tab, const AttributeList& list);

    Context& context_;
    QTabWidget* tabs_ = nullptr;
    QList<FooterGrid*> grids_;
    bool opened_ = false;
};
