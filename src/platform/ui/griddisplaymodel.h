#pragma once

#include <QHash>
#include <QIdentityProxyModel>

#include "platform/ui/gridcolumn.h"

// Shows a query model's cells as the grid reads them: numbers through the
// decimal-text helper (right-aligned), Yes/No columns as "是"/"否".
class GridDisplayModel : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The kind of each source column, by position.
    void setKinds(const QHash<int, GridColumn::Kind>& kinds) { kinds_ = kinds; }
    QVariant data(const QModelIndex& index, int role) const override;

    static QString yesNoText(bool value);

  private:
    QHash<int, GridColumn::Kind> kinds_;
};
