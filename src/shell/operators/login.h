#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "shell/operators/operatorstore.h"

class DateFormatProbe;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Context;

// The login dialog shown once at start: on acceptance the session holds the operator
// and his rights; rejection (退出, Escape, closing the window, or a database that
// refuses the program's dates) means the program must end.
class Tloginform : public QDialog {
    Q_OBJECT
  public:
    explicit Tloginform(Context& context, QWidget* parent = nullptr);
    ~Tloginform() override;

    // Puts another date probe in place of the one that writes into the database.
    void setDateFormatProbe(std::unique_ptr<DateFormatProbe> probe);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showHint(bool visible);
    void hideHintForGood();
    void fillOperators();
    void showName();
    void checkTypedCode(QWidget* next);
    void logIn();

    Context& context_;
    std::unique_ptr<DateFormatProbe> probe_;
    // The operators as listed, parallel to the combo box items; their passwords are
    // what the typed password is checked against.
    QList<OperatorRecord> listed_;
    QGroupBox* group_;
    QComboBox* code_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLabel* hint_;
    QLabel* hideHint_;
    QPushButton* logIn_;
    QPushButton* quit_;
    bool checking_ = false;
};
