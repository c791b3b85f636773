/*
 * Creates one check box per OperatorRights entry and keeps each box paired with its column, so
 * rights(), setRights() and setAll() translate between ticked boxes and column sets.
 */
#include "shell/operators/rightsboxes.h"

#include <QCheckBox>
#include <QGridLayout>

#include "shell/operators/operatorrights.h"

RightsBoxes::RightsBoxes(Captions captions, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int kPerColumn = 12;
    int index = 0;
    for (const OperatorRights::Box& b : OperatorRights::boxes()) {
        auto* box = new QCheckBox(captions == Captions::List ? b.listCaption : b.caption, this);
        box->setObjectName(b.name);
        // Fills downwards twelve per column: indexes 0 to 11 in grid column 0, 12 to 23 in column
        // 1, 24 to 32 in column 2; column 27's box CheckBox8 has index 25, row 1 of grid column 2.
        grid->addWidget(box, index % kPerColumn, index / kPerColumn);
        boxes_.append({b.column, box});
        ++index;
    }
}

QSet<int> RightsBoxes::rights() const {
    QSet<int> result;
    for (const auto& [column, box] : boxes_) {
        if (box->isChecked()) result.insert(column);
    }
    return result;
}

void RightsBoxes::setRights(const QSet<int>& rights) {
    // Columns without a box, such as 8, are ignored and so are lost when rights() is read back.
    for (const auto& [column, box] : boxes_) box->setChecked(rights.contains(column));
}

void RightsBoxes::setAll(bool ticked) {
    for (const auto& [column, box] : boxes_) box->setChecked(ticked);
}
