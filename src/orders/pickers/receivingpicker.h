#pragma once

#include <QDialog>
#include <functional>

#include "orders/pickers/pickercatalog.h"
#include "orders/pickers/pickerconfig.h"

class FormCatalog;
class PickerDesk;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TickList;
struct Context;

// One catalogue picker of the receiving desk (Tdanxuanxiangmu, Tdanxuanleixing, Tyanse,
// Tpinpai, Txiaci, Tduoxuanfujian, Txuanxiepai): lists its catalogue, filters it as the
// operator types, and returns the pick in ChosenValue. The single pickers close on a
// click, or on Enter or Space on the current entry; the multi-pickers tick entries
// (a click, Space) and close on 确定 or Enter. Esc closes any of them without a pick,
// as the close box does. Long-lived: it keeps its
// list and ChosenValue between showings, and empties both each time it is shown.
class ReceivingPicker : public QDialog {
    Q_OBJECT
  public:
    using DeskLookup = std::function<PickerDesk*()>;

    ReceivingPicker(Context& context, PickerKind kind, FormCatalog& catalog, DeskLookup desk,
                    QWidget* parent = nullptr);

    const PickerConfig& config() const { return config_; }

    // The pick of the last showing; empty when nothing was picked.
    QString ChosenValue;

    // The service whose items the item picker lists.
    QString serviceFilter() const { return serviceFilter_; }
    void setServiceFilter(const QString& service) { serviceFilter_ = service; }
    // Sets the service and lists all its items at once, the filter emptied.
    void listService(const QString& service);

    // Reads the list again with the filter text as it stands.
    void refill();

    // Shown modally for a window other than the receiving desk (the return desk's tag
    // change): a pick only comes back in ChosenValue, and there is no "上一步" into the
    // pickers that fill the desk's entry row.
    int execWithoutDesk();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void filterChanged();
    // A single picker's pick.
    void picked(QListWidgetItem* item);
    void confirmTicks();
    void takeSelectedWithoutWriting();
    void openPrevious();
    void openPopupSettings();
    // What the picker writes into the desk itself on a pick.
    void writeDesk();

    Context& context_;
    const PickerConfig& config_;
    FormCatalog& catalog_;
    DeskLookup desk_;
    PickerCatalog lists_;
    QString serviceFilter_;
    QLineEdit* filter_;
    QListWidget* list_;
    QPushButton* back_ = nullptr;  // "上一步"; none on the first picker
    bool withoutDesk_ = false;     // shown by execWithoutDesk()
    TickList* ticks_ = nullptr;    // the multi-pickers' ticks
    bool trimming_ = false;
};
