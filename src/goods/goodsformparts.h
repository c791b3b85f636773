#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>

// Small pieces the goods dialogs share.
namespace GoodsFormParts {

// A window with a title and a close box only, as every goods window has.
inline void setCloseBoxOnly(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// Price and quantity fields take only digits, "." and "-" as typed; the save still
// parses the text strictly.
inline void setNumericKeyFilter(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), edit));
}

// The two-line label of a goods code field.
inline QLabel* codeLabel(QWidget* parent) {
    return new QLabel(QStringLiteral("商品编号\n(条形码)"), parent);
}

}  // namespace GoodsFormParts
