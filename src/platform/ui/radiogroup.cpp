/*
 * Builds a titled grid of radio buttons, each button's id its item index.
 */
#include "platform/ui/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    const int across = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        // Row by row: with 2 columns, item 3 goes to row 1, column 1.
        layout->addWidget(button, i / across, i % across);
    }
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index without a button leaves the choice as it is.
    if (auto* button = buttons_->button(index)) button->setChecked(true);
}
