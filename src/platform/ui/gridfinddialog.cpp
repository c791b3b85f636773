#include "platform/ui/gridfinddialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"

GridFindDialog::GridFindDialog(const QStringList& titles,
                               std::function<bool(const QString&, int)> search, QWidget* parent)
    : QDialog(parent), findNext_(std::move(search)) {
    setObjectName(QStringLiteral("GridFindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindText"));
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("FindColumn"));
    column_->addItem(QStringLiteral("全部列"));
    column_->addItems(titles);
    find_ = formButton(QStringLiteral("FindNext"), QStringLiteral("查找下一个"), this);
    find_->setDefault(true);
    auto* close = formButton(QStringLiteral("FindClose"), QStringLiteral("关闭"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("查找内容"), text_);
    fields->addRow(QStringLiteral("查找列"), column_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(footButtons({find_, close}));

    connect(find_, &QPushButton::clicked, this, [this] {
        if (!findNext()) QApplication::beep();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

bool GridFindDialog::findNext() {
    if (text_->text().isEmpty()) return false;
    return findNext_(text_->text(), column_->currentIndex() - 1);
}
