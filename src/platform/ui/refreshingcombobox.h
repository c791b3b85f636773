#pragma once

#include <QComboBox>
#include <functional>

// An editable combo box whose list is read again every time it drops down, so it
// always offers what the database holds at that moment.
class RefreshingComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit RefreshingComboBox(QWidget* parent = nullptr);
    void setItemsSource(std::function<QStringList()> source) { source_ = std::move(source); }
    void showPopup() override;

  private:
    std::function<QStringList()> source_;
};
