/*
 * Read-only help window that shows the storage-tag rules as fixed lines in an unwrapped memo sized
 * to fit them. lines() is static, so the text is available without building the dialog.
 */
#include "orders/receiving/paihaoshuomingfrm.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

Tpaihaoshuoming::Tpaihaoshuoming(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("paihaoshuoming"));
    setWindowTitle(QStringLiteral("本软件关于牌号使用的说明"));
    // Child widgets inherit this font, so the memo shows the text in 宋体 too.
    QFont font(QStringLiteral("宋体"));
    setFont(font);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    // Without wrapping, each list entry is exactly one screen line. Long points are split across
    // entries by hand, and continuation entries carry no leading indent.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Empty entries in the list become the blank lines between the numbered points.
    memo->setPlainText(lines().join(QLatin1Char('\n')));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    resize(860, 420);
}

// The points cover tag formats, that a tag picked at receiving stays occupied until every item on
// it is collected or cancelled, how to share a tag by editing the order table or using 付件(修改牌号),
// and renaming tags in tag management.
QStringList Tpaihaoshuoming::lines() {
    return {
        QString(),
        QStringLiteral("  为了您更好的使用本软件的牌号功能，请仔细阅读下边关于牌号的说明："),
        QString(),
        QStringLiteral(
            "  1、牌号的格式可以为数字、字母、汉字以及数字、字母、汉字的组合，牌号的排列顺序按您设置牌号的先后顺序显示。"),
        QString(),
        QStringLiteral(
            "  2、收件可以选择牌号也可以不选择牌号，选择该牌号后，该牌号占用，无法继续选择，只有付件或撤单后，才释放该牌"),
        QStringLiteral(
            "号。如果已经占用的牌号想继续被其他物品占用（比如一个牌号挂多件衣服或放多双鞋），可以不选择牌号点“添加到收"),
        QStringLiteral(
            "件单”后直接在收件单表格的“牌号“上修改牌号。也可以在付件（修改牌号）里操作，在付件（修改牌号）里修改牌号"),
        QStringLiteral("具体操作请仔细看第三条。"),
        QString(),
        QStringLiteral(
            "  3、收件选择牌号不选择牌号都可以保存，处理完毕，衣服上挂或鞋子归位的时候，再确定牌号或重新修改牌号，这个操"),
        QStringLiteral(
            "作在“付件(修改牌号)”里进行。具体操作方法：根据单号、卡号或姓名等其他信息，检索到要上挂或归位的物品，在列"),
        QStringLiteral(
            "表里显示。⑴、如果要给该物品选择一个空闲的牌号，请在该物品上鼠标右键菜单点“选择或修改牌号”，在列出的空闲"),
        QStringLiteral(
            "牌号里选一个牌号即可。⑵、如果要把该物品合并到已经有物品的牌号上（就是一个牌号挂多件衣服或存放多双鞋），请"),
        QStringLiteral(
            "在该物品上鼠标右键菜单点“直接增加到已经存放物品的牌号上”，直接写牌号，点“OK”即可。"),
        QString(),
        QStringLiteral(
            "  4、只有占用该牌号的全部物品都“付件”或“撤消单子”后，该牌号才释放，可以重新选择。"),
        QString(),
        QStringLiteral("  5、可以在牌号管理里，修改牌号名，修改后，软件记录中的相应牌号随即改动。"),
    };
}
