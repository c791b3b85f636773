#include "platform/ui/griddisplaymodel.h"

#include "platform/sys/decimaltext.h"

QString GridDisplayModel::yesNoText(bool value) {
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

QVariant GridDisplayModel::data(const QModelIndex& index, int role) const {
    const auto kind = kinds_.value(index.column(), GridColumn::Kind::Text);
    if (role == Qt::TextAlignmentRole && kind == GridColumn::Kind::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || kind == GridColumn::Kind::Text)
        return QIdentityProxyModel::data(index, role);
    const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
    if (value.isNull()) return QString();
    if (kind == GridColumn::Kind::Number) return DecimalText::format(value.toDouble());
    return yesNoText(value.toInt() != 0);
}
