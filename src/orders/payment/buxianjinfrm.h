#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
struct Context;

// The cash top-up dialog of every card payment, kept for the whole run: the cash the
// customer gives to cover a short card balance, at least the shortfall. Reset on
// every show, so closing it always reads as not confirmed.
class Tbuxianjin : public QDialog {
    Q_OBJECT
  public:
    explicit Tbuxianjin(Context& context, QWidget* parent = nullptr);

    // The amount missing on the card, as text; prefilled on show.
    void setShortfallAmount(const QString& amount) { shortfallAmount_ = amount; }
    QString shortfallAmount() const { return shortfallAmount_; }
    // "确定" accepted a cash amount of at least the shortfall.
    bool confirmed() const { return confirmed_; }
    // The cash given, trimmed, once confirmed.
    QString cash() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void confirm();

    Context& context_;
    QLineEdit* cash_;
    QString shortfallAmount_;
    bool confirmed_ = false;
};
