#pragma once

#include <QHash>
#include <QSet>

class QTableView;

// Column widths of a list grid whose widths nothing else fixes, set from what the
// columns hold: a column of codes, numbers or dates is as wide as its heading and the
// widest of its cells in the rows loaded, so that no code or date is cut off. The
// columns of free text (names, remarks) share the rest of the view's width: they are
// the ones narrowed when the view lacks the room, the widest first and never below
// their heading, and the ones widened when it has room to spare.
namespace ColumnWidths {

// `freeText`: the view's logical columns of free text. With none, room to spare
// widens every shown column alike. `least`: widths, by logical column, a column keeps
// whatever its cells need (the text under it in a footer), free text included.
void fit(QTableView& view, const QSet<int>& freeText, const QHash<int, int>& least = {});

}  // namespace ColumnWidths
