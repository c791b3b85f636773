#pragma once

#include <QDialog>
#include <QStringList>

// The help text about storage tags, opened from the receiving desk.
class Tpaihaoshuoming : public QDialog {
    Q_OBJECT
  public:
    explicit Tpaihaoshuoming(QWidget* parent = nullptr);

    // The memo's lines, exactly as shown.
    static QStringList lines();
};
