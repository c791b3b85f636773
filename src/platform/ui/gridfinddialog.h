#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The grid's find dialog (Ctrl+F): a text and the column to look in (or every
// column); each press of "查找下一个" asks the grid for the next row holding it.
class GridFindDialog : public QDialog {
    Q_OBJECT
  public:
    // `findNext(text, column)` returns whether a row was found; column -1 is any.
    GridFindDialog(const QStringList& titles, std::function<bool(const QString&, int)> findNext,
                   QWidget* parent = nullptr);

    QLineEdit* textEdit() const { return text_; }
    QComboBox* columnBox() const { return column_; }
    QPushButton* findButton() const { return find_; }

    // Runs one search with what the dialog holds; false when nothing more was found.
    bool findNext();

  private:
    std::function<bool(const QString&, int)> findNext_;
    QLineEdit* text_ = nullptr;
    QComboBox* column_ = nullptr;
    QPushButton* find_ = nullptr;
};
