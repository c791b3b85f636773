#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
struct Context;

// The batch creation dialog of the tag pool: prefix, suffix, start number and count.
// It stays open after a batch for the next one.
class Tpiliangfaka : public QDialog {
    Q_OBJECT
  public:
    // `created` runs after every stored batch, so the list behind shows the new tags.
    Tpiliangfaka(Context& context, std::function<void()> created, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void save();
    void countEdited(const QString& text);
    void clearEdits();

    Context& context_;
    std::function<void()> created_;
    QLineEdit* prefix_;
    QLineEdit* suffix_;
    QLineEdit* start_;
    QLineEdit* count_;
};
