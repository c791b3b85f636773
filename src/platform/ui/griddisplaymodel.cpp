/*
 * Decorates a source query model for the grid without changing its rows. The per-column kinds and
 * centring that the grid sets decide alignment and display text. A row rule decides text colour,
 * and sort markers extend the horizontal titles. Every other role and section passes through from
 * the source unchanged.
 */
#include "platform/ui/griddisplaymodel.h"

#include <QBrush>
#include <QColor>

#include "platform/sys/decimaltext.h"

QString GridDisplayModel::yesNoText(bool value) {
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

QVariant GridDisplayModel::data(const QModelIndex& index, int role) const {
    // A column with no kind set reads as text, so it passes through unchanged.
    const auto kind = kinds_.value(index.column(), GridColumn::Kind::Text);
    if (role == Qt::ForegroundRole && rowForeground_) {
        const QColor colour = rowForeground_(index.row());
        // An invalid colour falls through to the source's own foreground.
        if (colour.isValid()) return QBrush(colour);
    }
    // Centring is checked before the number rule, so a centred number column is centred rather
    // than right-aligned.
    if (role == Qt::TextAlignmentRole && centred_.contains(index.column()))
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && kind == GridColumn::Kind::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || kind == GridColumn::Kind::Text)
        return QIdentityProxyModel::data(index, role);
    // The text is formatted from the raw edit-role value.
    return shownValue(kind, QIdentityProxyModel::data(index, Qt::EditRole));
}

QVariant GridDisplayModel::shownValue(GridColumn::Kind kind, const QVariant& value) {
    if (kind == GridColumn::Kind::Text) return value;
    // A null number or Yes/No cell shows empty, not 0 or 否.
    if (value.isNull()) return QString();
    if (kind == GridColumn::Kind::Number) return DecimalText::format(value.toDouble());
    // Any non-zero integer reads as 是.
    return yesNoText(value.toInt() != 0);
}

void GridDisplayModel::setSortMarkers(const QHash<int, QString>& markers) {
    // Markers that have not changed emit nothing, so the header is not repainted.
    if (markers == markers_) return;
    markers_ = markers;
    // Every section is announced, because a marker may have left one column and moved to another.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant GridDisplayModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const QVariant title = QIdentityProxyModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !markers_.contains(section))
        return title;
    return title.toString() + QLatin1Char(' ') + markers_.value(section);
}

void GridDisplayModel::setRowForeground(std::function<QColor(int row)> rule) {
    rowForeground_ = std::move(rule);
    // Every cell's foreground is announced as changed, so rows drawn under the old rule are
    // repainted.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}
