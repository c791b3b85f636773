#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

class QCheckBox;

// The 33 rights check boxes, named and captioned as on every operators form, laid
// out in column order.
class RightsBoxes : public QWidget {
    Q_OBJECT
  public:
    enum class Captions { Editor, List };
    explicit RightsBoxes(Captions captions, QWidget* parent = nullptr);

    QSet<int> rights() const;
    void setRights(const QSet<int>& rights);
    void setAll(bool ticked);

  private:
    QList<QPair<int, QCheckBox*>> boxes_;
};
