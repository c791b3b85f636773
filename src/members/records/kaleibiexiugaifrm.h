#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
struct Context;

// The member type edit dialog, one instance for the whole run: the type list writes
// the type's name (read-only) and discount before showing it; the save pushes the
// discount to every member of the type.
class Tkaleibiexiugai : public QDialog {
    Q_OBJECT
  public:
    explicit Tkaleibiexiugai(Context& context, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    QPushButton* saveButton_ = nullptr;
};
