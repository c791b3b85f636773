#pragma once

#include <QWidget>
#include <functional>

#include "shell/catalogues/catalogrefusal.h"
#include "shell/catalogues/itementry.h"

class EnterFocusChain;
class QLineEdit;
class QRadioButton;
class RefreshingComboBox;

// The fields both item editors share: service and item name (combo boxes whose
// lists are read on each drop-down, each filling its initials while typed), quick
// code, price (digits, "-" and "." only) and the discount choice.
class ItemEntryFields : public QWidget {
    Q_OBJECT
  public:
    explicit ItemEntryFields(QWidget* parent = nullptr);

    void setSources(std::function<QStringList()> services, std::function<QStringList()> items);

    ItemEntry entry() const;
    // Names first, then the initials, so stored initials are not recomputed.
    void setEntry(const ItemEntry& entry);
    bool discountChosen() const;
    void clearDiscountChoice();

    QWidget* field(CatalogRefusal::Field field) const;
    // After the refusal's message: its clearing and focus.
    void followRefusal(const CatalogRefusal& refusal);

    RefreshingComboBox* serviceBox() const { return service_; }
    RefreshingComboBox* itemBox() const { return item_; }
    QLineEdit* serviceInitialsEdit() const { return serviceInitials_; }
    QLineEdit* itemInitialsEdit() const { return itemInitials_; }
    QLineEdit* quickCodeEdit() const { return quickCode_; }
    QLineEdit* priceEdit() const { return price_; }
    QRadioButton* discountButton() const { return discount_; }
    QRadioButton* noDiscountButton() const { return noDiscount_; }
    // The radio button that Enter on the price moves to.
    QWidget* discountChoice() const;
    EnterFocusChain* enterChain() const { return chain_; }

  signals:
    void serviceChosenFromList();
    void itemChosenFromList();
    void discountClicked();

  private:
    RefreshingComboBox* service_ = nullptr;
    RefreshingComboBox* item_ = nullptr;
    QLineEdit* serviceInitials_ = nullptr;
    QLineEdit* itemInitials_ = nullptr;
    QLineEdit* quickCode_ = nullptr;
    QLineEdit* price_ = nullptr;
    QRadioButton* discount_ = nullptr;
    QRadioButton* noDiscount_ = nullptr;
    EnterFocusChain* chain_ = nullptr;
};
