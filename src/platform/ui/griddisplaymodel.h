#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QSet>
#include <functional>

#include "platform/ui/gridcolumn.h"

// Shows a query model's cells as the grid reads them: numbers through the
// decimal-text helper (right-aligned), Yes/No columns as "是"/"否".
class GridDisplayModel : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The kind of each source column, by position.
    void setKinds(const QHash<int, GridColumn::Kind>& kinds) { kinds_ = kinds; }
    // The source columns whose cells are centred.
    void setCentred(const QSet<int>& columns) { centred_ = columns; }
    // The text colour of each row by source row; an invalid colour draws it as usual.
    void setRowForeground(std::function<QColor(int row)> rule);
    // Markers after the titles of the sort columns, by source column ("▲1", "▼2").
    void setSortMarkers(const QHash<int, QString>& markers);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString yesNoText(bool value);
    // A source cell as the grid shows it: a number as decimal text, a Yes/No as "是"/"否",
    // anything else as it is (for the view's delegate to write).
    static QVariant shownValue(GridColumn::Kind kind, const QVariant& value);

  private:
    QHash<int, GridColumn::Kind> kinds_;
    QSet<int> centred_;
    QHash<int, QString> markers_;
    std::function<QColor(int row)> rowForeground_;
};
