/*
 * Shows the loss log in a grid, with export and deletion of a row. The grid's columns, statement
 * and default order come from CardLossLog. The exporter is given an administrator check as its
 * permitted callback. Deletion goes through CardLossLog::remove, and after a deletion the grid
 * reloads and keeps the cursor near the row where it was.
 */
#include "members/cardloss/guashilishifrm.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "members/cardloss/cardlosslog.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/common/session.h"

Tguashilishi::Tguashilishi(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("guashilishi"));
    setWindowTitle(QStringLiteral("会员卡挂失/换卡历史记录"));

    DBGridEh1 = new FooterGrid(context_.db, context_.prompt, CardLossLog::columns(), this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    BitBtn2 = formButton(QStringLiteral("BitBtn2"), QStringLiteral("EXCEL"), this);
    BitBtn3 =
        formButton(QStringLiteral("BitBtn3"), QStringLiteral("删除记录，旧卡号重新启用"), this);
    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("退出"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(footButtons({BitBtn2, BitBtn3, BitBtn1}));
    resize(760, 480);

    GridExporter::Options options;
    options.defaultFileName = QStringLiteral("会员卡挂失(换卡)历史记录");
    options.permitted = [this] {
        return context_.session.requireAdministrator(
            context_.prompt, QStringLiteral("提示"),
            QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"));
    };
    exporter_ = std::make_unique<GridExporter>(context_.prompt, context_.desktop, options);

    connect(BitBtn2, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportRows(); }));
    connect(BitBtn3, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { deleteRow(); }));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

Tguashilishi::~Tguashilishi() = default;

void Tguashilishi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(200, 0));
    // Rows load on the first show only; later shows keep the grid as it is until a deletion
    // reloads it.
    guarded(context_.prompt, [this] { reload(); });
}

void Tguashilishi::reload() {
    DBGridEh1->setStatement(CardLossLog::statement(), {}, CardLossLog::defaultOrder());
}

void Tguashilishi::exportRows() {
    // The grid is read through a callback, so the exporter gets the rows as they stand when it
    // asks for them.
    exporter_->run([this] { return DBGridEh1->snapshot(); });
}

void Tguashilishi::deleteRow() {
    if (!DBGridEh1->hasCurrentRow()) return;
    // The row is saved before the delete so the cursor can return to it. For example, with 5 rows
    // and row 4 deleted, row 4 no longer exists after the reload, so the cursor goes to the last
    // row, 3.
    const int row = DBGridEh1->currentRow();
    if (!CardLossLog(context_)
             .remove(DBGridEh1->currentValue(QStringLiteral("id")).toLongLong())
             .done())
        return;
    DBGridEh1->reload();
    if (!DBGridEh1->setCurrentRow(row)) DBGridEh1->setCurrentRow(DBGridEh1->rowCount() - 1);
}
