#pragma once

#include <QDialog>

class QLabel;

// The about box: a picture, the program's name and its version; a click anywhere on
// it closes it.
class Tguanyu : public QDialog {
    Q_OBJECT
  public:
    explicit Tguanyu(const QString& pictureFile, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
