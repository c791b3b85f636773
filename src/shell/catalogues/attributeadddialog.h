#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
struct AttributeList;
struct Context;

// The add dialog shared by the four word lists: a name whose initials fill in while
// it is typed, saved one after another without closing.
class AttributeAddDialog : public QDialog {
    Q_OBJECT
  public:
    AttributeAddDialog(Context& context, const AttributeList& list,
                       std::function<void()> refreshList, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* initialsEdit() const { return initials_; }
    void save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Context& context_;
    const AttributeList& list_;
    std::function<void()> refreshList_;
    QLineEdit* name_ = nullptr;
    QLineEdit* initials_ = nullptr;
};
