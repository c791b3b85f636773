/*
 * Builds the fixed-size about dialog, a scaled picture beside a bold title and a version line,
 * with every child letting clicks through so that any mouse press on the dialog closes it.
 */
#include "shell/frame/guanyufrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Clicks on a label fall through to the dialog, which closes on any click.
QLabel* passThroughLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

Tguanyu::Tguanyu(const QString& pictureFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("guanyu"));
    setWindowTitle(QStringLiteral("关于本系统"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFixedSize(160, 120);
    picture->setScaledContents(true);
    // A file that does not load leaves an empty 160 by 120 area.
    picture->setPixmap(QPixmap(pictureFile));
    // Like the labels, the picture passes clicks to the dialog, so no part of it swallows them.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* title = passThroughLabel(QStringLiteral("Label1"),
                                   QStringLiteral("洗衣店(皮具美容店)管理系统"), this);
    QFont bold = title->font();
    bold.setPointSize(bold.pointSize() + 4);
    bold.setBold(true);
    title->setFont(bold);
    auto* version =
        passThroughLabel(QStringLiteral("Label2"), QStringLiteral("程序版本：10.0"), this);

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addSpacing(16);
    layout->addLayout(texts, 1);
    // SetFixedSize sizes the dialog to the layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Tguanyu::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // The base handler runs first, then accept() ends exec with Accepted for any mouse button.
    accept();
}
