/*
 * A modal list of members who share a phone, from which pick returns one card number. pick fills a
 * two-column table, makes the first row current and runs the dialog. A click on a row, or a pick
 * key on the grid while a row is current, accepts it, and whatever ends the run, the current row's
 * card is returned.
 */
#include "members/cardissue/xuankahaofrm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/shownover.h"

Txuankahao::Txuankahao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xuankahao"));
    setWindowTitle(QStringLiteral("请选择介绍人卡号"));
    auto* note = new QLabel(
        QStringLiteral("多位会员使用该电话，请选择\n一个卡号作为新增会员的介绍人！"), this);
    note->setObjectName(QStringLiteral("Label1"));
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(DBGrid1, 1);
    resize(360, 280);
    // The click has made its row current, which is the row pick() reads.
    connect(DBGrid1, &QTableWidget::cellClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this);
}

QString Txuankahao::pick(const QList<CardHolder>& candidates) {
    // An empty list returns an empty card without showing the dialog.
    if (candidates.isEmpty()) return {};
    // Setting the row count also drops rows left over from an earlier, longer list.
    DBGrid1->setRowCount(int(candidates.size()));
    for (int row = 0; row < candidates.size(); ++row) {
        DBGrid1->setItem(row, 0, new QTableWidgetItem(candidates[row].card));
        DBGrid1->setItem(row, 1, new QTableWidgetItem(candidates[row].name));
    }
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
    execOver(*this);
    // Closed by a pick or not (Esc, the close box), the member is the current row's:
    // the first unless the operator moved.
    return candidates.value(DBGrid1->currentRow(), candidates.first()).card;
}

bool Txuankahao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        isPickKey(static_cast<QKeyEvent*>(event)) && DBGrid1->currentRow() >= 0) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
