#pragma once

#include <QWidget>

#include "shell/operators/operatoredit.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class RightsBoxes;
struct OperatorRecord;

// The fields the add form and the modify dialog share: code, name, password twice,
// the 33 rights boxes and the "全选"/"全清" toggle; Enter walks from the code to the
// save button.
class OperatorFields : public QWidget {
    Q_OBJECT
  public:
    explicit OperatorFields(QWidget* parent = nullptr);

    // Where Enter in the repeated password goes; Enter there presses it.
    void setSaveButton(QAbstractButton* save);
    void setCodeReadOnly(bool readOnly);

    OperatorEdit::Input input() const;
    // Empties the edits and the boxes and focuses the code.
    void clear();
    // Shows a stored operator: the password goes into both password edits.
    void showRecord(const OperatorRecord& record);
    // Writes the trimmed code back and, after a refusal, clears and focuses its field.
    void apply(const OperatorEdit::Result& result);
    void focusCode();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void toggleAll();

    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* repeat_;
    RightsBoxes* rights_;
    QPushButton* toggle_;
    QAbstractButton* save_ = nullptr;
};
