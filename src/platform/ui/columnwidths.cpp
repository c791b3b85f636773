#include "platform/ui/columnwidths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace {

struct Column {
    int logical;
    int needs;    // the heading and the widest cell
    int heading;  // the least a free-text column is narrowed to
    int width = 0;
};

// Shares `room` among the free-text columns: each gets what it needs while the rest
// can still have as much; the widest share one level, never below their heading.
void share(QList<Column*> columns, int room) {
    std::sort(columns.begin(), columns.end(),
              [](const Column* a, const Column* b) { return a->needs < b->needs; });
    for (int i = 0; i < columns.size(); ++i) {
        Column* c = columns.at(i);
        const int level = room / static_cast<int>(columns.size() - i);
        c->width = std::max(c->heading, std::min(c->needs, level));
        room -= c->width;
    }
}

// Spreads what is left of `room` over the columns, the last one taking the remainder.
void spread(const QList<Column*>& columns, int room) {
    if (columns.isEmpty() || room <= 0) return;
    const int each = room / static_cast<int>(columns.size());
    for (Column* c : columns) c->width += each;
    columns.last()->width += room - each * static_cast<int>(columns.size());
}

}  // namespace

namespace ColumnWidths {

void fit(QTableView& view, const QSet<int>& freeText, const QHash<int, int>& least) {
    QHeaderView* header = view.horizontalHeader();
    header->setStretchLastSection(false);
    QList<Column> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        const int heading = std::max(header->sectionSizeHint(logical), least.value(logical));
        const int cells = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(logical);
        columns.append({logical, std::max(heading, cells), heading});
    }
    QList<Column*> free;
    QList<Column*> all;
    int room = view.viewport()->width();
    for (Column& c : columns) {
        all << &c;
        if (freeText.contains(c.logical)) {
            free << &c;
        } else {
            c.width = c.needs;
            room -= c.width;
        }
    }
    share(free, room);
    for (const Column* c : free) room -= c->width;
    spread(free.isEmpty() ? all : free, room);
    for (const Column& c : columns)
        if (header->sectionSize(c.logical) != c.width) header->resizeSection(c.logical, c.width);
}

}  // namespace ColumnWidths
