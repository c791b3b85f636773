#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QTableWidget;
class RightsBoxes;
class Txiugaicaozuoyuan;
struct Context;

// The operators list: every operator with his password, the rights of the chosen
// one, and the add, modify and delete commands. It reloads whenever it is shown or
// activated and after each change, and then selects the first operator.
class Tcaozuorenyuan : public QWidget {
    Q_OBJECT
  public:
    // `modifyDialog` hands over the long-lived modify dialog.
    Tcaozuorenyuan(Context& context, std::function<Txiugaicaozuoyuan*()> modifyDialog,
                   QWidget* parent = nullptr);

    // RefreshOperatorList: reads the table again and selects the first operator.
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showRights(int row);
    QString selectedCell(int column) const;
    void openAddForm();
    void modify();
    void remove();
    Txiugaicaozuoyuan* dialog();

    Context& context_;
    std::function<Txiugaicaozuoyuan*()> modifyDialog_;
    QPointer<Txiugaicaozuoyuan> ownDialog_;
    QTableWidget* grid_;
    RightsBoxes* rights_;
    bool framed_ = false;
};
