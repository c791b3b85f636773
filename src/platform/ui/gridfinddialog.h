#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

// The grid's find dialog (Ctrl+F): a text and the column to look in (or every
// column); each press of "查找下一个" asks the grid for the next row holding it, and the
// dialog beeps when the grid says no later row does. Esc and "关闭" close the dialog,
// which stops a search still running (finished()).
class GridFindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GridFindDialog(const QStringList& titles, QWidget* parent = nullptr);

    QLineEdit* textEdit() const { return text_; }
    QComboBox* columnBox() const { return column_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* closeButton() const { return close_; }

    // The search asked for ended: a beep when it found no row.
    void searchEnded(bool found);

  signals:
    // "查找下一个" with a text: the column is -1 for every column, else its place among
    // the titles.
    void findRequested(const QString& text, int column);

  private:
    QLineEdit* text_ = nullptr;
    QComboBox* column_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* close_ = nullptr;
};
