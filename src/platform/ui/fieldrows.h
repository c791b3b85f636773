#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>

// A form's grid of fields, filled top to bottom: each row a label, its field and,
// where given, a text after the field (a unit such as "元").
class FieldRows {
  public:
    // The labels are created under `labelParent`, the widget the grid lays out.
    FieldRows(QGridLayout* grid, QWidget* labelParent) : grid_(grid), labelParent_(labelParent) {}

    void add(const QString& label, QWidget* field, const QString& after = {}) {
        add(new QLabel(label, labelParent_), field);
        if (!after.isEmpty()) grid_->addWidget(new QLabel(after, labelParent_), row_ - 1, 2);
    }
    void add(QWidget* label, QWidget* field) {
        grid_->addWidget(label, row_, 0);
        grid_->addWidget(field, row_, 1);
        ++row_;
    }
    // The next row's number, taken by a row the form lays out itself.
    int skip() { return row_++; }

  private:
    QGridLayout* grid_;
    QWidget* labelParent_;
    int row_ = 0;
};
