#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;

// The details of one listed item, read-only, kept for the whole run: the caller
// fills it from the row's cells and shows it modally.
class Tfujianxinxi : public QDialog {
    Q_OBJECT
  public:
    explicit Tfujianxinxi(QWidget* parent = nullptr);

    // Fills the fields from the item list's cells (trimmed).
    void setRow(const QStringList& cells);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QList<QLineEdit*> fields_;  // in the order of kFields
    QLineEdit* payment_;
    QLineEdit* tag_;
};
