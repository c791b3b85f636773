/*
 * Builds the history deletion window: a date picker set to the context clock's today between "删除"
 * and "之前的历史数据", a warning that a backup must come first, and 确定 and 退出 buttons. 确定 passes the
 * picked date to HistoryDeletion inside guarded and closes the window only when that run reports
 * done. The window is placed in the main window on its first showing only.
 */
#include "shell/maintenance/zhenglifrm.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/datepicker.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/maintenance/historydeletion.h"

Tzhengli::Tzhengli(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("zhengli"));
    setWindowTitle(QStringLiteral("数据整理"));

    auto* title = new QLabel(QStringLiteral("历史数据删除（请谨慎操作）"), this);
    title->setObjectName(QStringLiteral("Label1"));
    auto* before = new QLabel(QStringLiteral("删除"), this);
    before->setObjectName(QStringLiteral("Label2"));
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker1->setDate(context_.clock.today());
    auto* after = new QLabel(QStringLiteral("之前的历史数据"), this);
    after->setObjectName(QStringLiteral("Label3"));
    auto* warning = new QLabel(QStringLiteral("删除之前必须进行数据库备份"), this);
    warning->setObjectName(QStringLiteral("Label4"));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, [this] { confirmDeletion(); });
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(before);
    dateRow->addWidget(DateTimePicker1);
    dateRow->addWidget(after);
    dateRow->addStretch();
    auto* buttons = footButtons({ok, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(dateRow);
    layout->addWidget(warning);
    layout->addLayout(buttons);
}

void Tzhengli::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ limits the move to the first showing, so a window the operator has dragged elsewhere
    // is not pulled back when it is shown again.
    if (placed_) return;
    placed_ = true;
    // The window opens at a fixed place in the main window, clear of the tool bar.
    MdiChildren::place(this, QPoint(310, 150));
}

void Tzhengli::confirmDeletion() {
    // deleted is set only when the run returns, so if guarded stops the lambda early it stays
    // false and the window stays open with the date still picked.
    bool deleted = false;
    guarded(context_.prompt, [this, &deleted] {
        deleted = HistoryDeletion(context_).run(DateTimePicker1->date()).done();
    });
    if (deleted) MdiChildren::close(this);
}
