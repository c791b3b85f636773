#pragma once

#include <QDialog>

class QLineEdit;
class RadioGroup;
struct Context;

// The appearance settings: shop name, background picture, scrolling text, colours,
// the centre text and the factory switch; the main window shows them on save.
class Tbeijing : public QDialog {
    Q_OBJECT
  public:
    explicit Tbeijing(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void save();
    void chooseBackground();
    void chooseColour(QLineEdit* edit);

    Context& context_;
    QLineEdit* shopName_;
    QLineEdit* background_;
    QLineEdit* toolColour_;
    QLineEdit* centreColour_;
    QLineEdit* slogan_;
    RadioGroup* centreText_;
    RadioGroup* factory_;
};
