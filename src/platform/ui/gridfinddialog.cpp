/*
 * Builds the find dialog: a text field, a column box whose first entry stands for every column,
 * and two buttons. A press of the find button beeps on an empty text. Otherwise it emits
 * findRequested with the box's index less one, so the first entry gives -1 and the titles count
 * from 0. The grid answers later through searchEnded.
 */
#include "platform/ui/gridfinddialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"

GridFindDialog::GridFindDialog(const QStringList& titles, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GridFindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindText"));
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("FindColumn"));
    // This entry shifts every title by one, which the emit below takes back.
    column_->addItem(QStringLiteral("全部列"));
    column_->addItems(titles);
    find_ = formButton(QStringLiteral("FindNext"), QStringLiteral("查找下一个"), this);
    // As the default button, it takes Enter pressed in the text field.
    find_->setDefault(true);
    close_ = formButton(QStringLiteral("FindClose"), QStringLiteral("关闭"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("查找内容"), text_);
    fields->addRow(QStringLiteral("查找列"), column_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(footButtons({find_, close_}));

    connect(find_, &QPushButton::clicked, this, [this] {
        // An empty text never reaches the grid.
        if (text_->text().isEmpty())
            QApplication::beep();
        else
            emit findRequested(text_->text(), column_->currentIndex() - 1);
    });
    // close() ends the dialog with finished(), which the grid takes as a stop for a running
    // search.
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void GridFindDialog::searchEnded(bool found) {
    // A found row needs no sign, because it becomes current in the grid.
    if (!found) QApplication::beep();
}
