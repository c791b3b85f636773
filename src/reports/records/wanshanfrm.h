#pragma once

#include <QDialog>
#include <optional>

#include "reports/records/iteminfoedit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "修改/完善收件信息": the colour, brand, accessories, remarks and the customer's
// name and phone of one received item, edited as values. Long-lived; the caller hands
// it the row and the pick lists and gets the six texts back, trimmed, when the
// operator saves. It reads and writes nothing itself.
class Twanshan : public QDialog {
    Q_OBJECT
  public:
    explicit Twanshan(QWidget* parent = nullptr);

    // Shows the row (every text typed before is gone) modally; the six texts when
    // "保存" closed the dialog, nothing for "退出" or the close box.
    std::optional<ItemInfo> edit(const ItemInfoRow& row, const ItemInfoLists& lists);
    // Whether the last showing ended with "保存".
    bool confirmed() const { return confirmed_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load(const ItemInfoRow& row, const ItemInfoLists& lists);
    ItemInfo typed() const;

    QLabel* item_ = nullptr;
    QLabel* service_ = nullptr;
    QComboBox* brand_ = nullptr;
    QComboBox* colour_ = nullptr;
    QComboBox* accessories_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QPushButton* save_ = nullptr;
    bool confirmed_ = false;
};
