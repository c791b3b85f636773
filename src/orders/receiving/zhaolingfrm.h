#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// The change calculator a paying walk-in customer's save shows, kept for the whole
// run: the amount due, the cash received as typed and the change. Nothing typed here
// is stored.
class Tzhaoling : public QDialog {
    Q_OBJECT
  public:
    explicit Tzhaoling(QWidget* parent = nullptr);

    // Due and received start at the amount, the change at "0".
    void setAmountDue(const QString& amount);
    QString change() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void receivedChanged();

    QLabel* due_;
    QLineEdit* received_;
    QLabel* change_;
};
