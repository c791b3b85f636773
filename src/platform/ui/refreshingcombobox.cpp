#include "platform/ui/refreshingcombobox.h"

#include <QLineEdit>

#include "platform/ui/editablecombo.h"

RefreshingComboBox::RefreshingComboBox(QWidget* parent) : QComboBox(parent) { makeEditable(this); }

void RefreshingComboBox::showPopup() {
    if (source_) {
        // Refilling the list must not change what the operator typed.
        const QString typed = currentText();
        const QSignalBlocker block(this);
        clear();
        addItems(source_());
        setCurrentIndex(-1);
        setEditText(typed);
    }
    QComboBox::showPopup();
}
