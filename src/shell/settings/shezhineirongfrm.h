#pragma once

#include <QDialog>

class FormCatalog;
struct Context;

// The basic-information chooser: opens the price catalogue or the colour, defect,
// brand and accessory catalogue.
class Tshezhineirong : public QDialog {
    Q_OBJECT
  public:
    static const QString kWordListsCaption;  // 颜色/备注(瑕疵)/品牌/附件设置

    Tshezhineirong(Context& context, const FormCatalog& catalog, QWidget* parent = nullptr);

  private:
    void openPriceCatalogue();
    void openWordLists();

    Context& context_;
    const FormCatalog& catalog_;
};
