/*
 * Builds the cancelled-order history window: a receiving-date range, buttons to search, show all,
 * export and quit, two quick-search fields and an item list limited to cancelled items. The
 * constructor lays these out and connects each command except quit through guardedSlot with the
 * context's prompt. It also hands the two text fields to the list, which follows them itself. On
 * the first show the fields and dates are reset and every cancelled row is listed. search() and
 * showAll() both pass an ItemRows statement to that same list.
 */
#include "reports/records/chedanlishifrm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "reports/records/itemlist.h"
#include "reports/records/itemrows.h"
#include "shell/common/context.h"

Tchedanlishi::Tchedanlishi(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("chedanlishi"));
    setWindowTitle(caption());
    MdiChildren::withoutMaximise(this);
    MdiChildren::keepSize(this);
    resize(1030, 638);

    auto* dateBox = new QGroupBox(QStringLiteral("收件日期条件"), this);
    // The setup names the all-dates tick box; search() reads that tick through dates_->allDates()
    // to choose between all rows and the range.
    DateRangeFields::Setup dates;
    dates.allDatesText = QStringLiteral("显示全部日期");
    dates.allDatesName = QStringLiteral("CheckBox2");
    dates_ = new DateRangeFields(dates, dateBox);
    (new QHBoxLayout(dateBox))->addWidget(dates_);

    auto* searchButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"), this);
    auto* allButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("显示全部"), this);
    auto* excel = formButton(QStringLiteral("BitBtn4"), QStringLiteral("导出到EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    orderNumber_ = new QLineEdit(this);
    orderNumber_->setObjectName(QStringLiteral("Edit1"));
    partialText_ = new QLineEdit(this);
    partialText_->setObjectName(QStringLiteral("Edit3"));
    auto* quick = new QGridLayout;
    quick->addWidget(new QLabel(QStringLiteral("输入收件单号查询"), this), 0, 0);
    quick->addWidget(orderNumber_, 0, 1);
    quick->addWidget(new QLabel(QStringLiteral("输入部分流水号/卡号/姓名/电话查询"), this), 1, 0);
    quick->addWidget(partialText_, 1, 1);

    auto* listBox =
        new QGroupBox(QStringLiteral("撤单历史记录(双击查看照片，红色字体说明是未付款。)"), this);
    ItemList::Options options;
    // The columns come from ItemRows for cancelled items, and only the note column's width is
    // changed below.
    options.columns = ItemRows::cancelledColumns();
    // The cancellation note is the widest column.
    for (GridColumn& column : options.columns)
        if (column.field == QStringLiteral("撤单说明")) column.width = 220;
    // Both search() and showAll() also build their statements with Scope::Cancelled, so the list
    // and its queries agree on the scope.
    options.scope = ItemRows::Scope::Cancelled;
    options.exportName = QStringLiteral("撤单历史记录");
    items_ = new ItemList(context_, options, listBox);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* photo = popup->addAction(QStringLiteral("查看照片"));
    photo->setObjectName(QStringLiteral("N1"));
    items_->setContextMenu(popup);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(items_);

    auto* top = new QHBoxLayout;
    top->addWidget(dateBox);
    top->addWidget(searchButton);
    top->addWidget(allButton);
    top->addWidget(excel);
    top->addWidget(quit);
    // The quick-search grid gets stretch factor 1, so spare width goes to the two text fields
    // rather than the buttons.
    top->addLayout(quick, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The list box takes all remaining height through its stretch factor of 1.
    layout->addWidget(listBox, 1);

    connect(searchButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    connect(allButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { showAll(); }));
    connect(excel, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { items_->exportGrid(); }));
    // Quit is the only command not wrapped in guardedSlot; it closes the window through
    // MdiChildren.
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
    connect(photo, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { items_->showPhoto(); }));
    // The list watches both text fields itself; search() and showAll() never read them.
    items_->followQuickSearches(orderNumber_, partialText_);
}

Tchedanlishi::~Tchedanlishi() = default;

void Tchedanlishi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts over: a restore from minimised keeps the list.
    if (shown_) return;
    shown_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    orderNumber_->clear();
    partialText_->clear();
    // The range is seeded from the context's clock, with false as the second argument, where
    // Tdanlishi passes true.
    dates_->reset(context_.clock.today(), false);
    // The window opens on every cancelled row, whatever the reset dates say.
    guarded(context_.prompt, [this] { showAll(); });
}

void Tchedanlishi::search() {
    // With the all-dates tick set this lists the same rows as showAll(); otherwise only items
    // received between from() and to().
    items_->showRows(dates_->allDates() ? ItemRows::all(ItemRows::Scope::Cancelled)
                                        : ItemRows::receivedBetween(ItemRows::Scope::Cancelled,
                                                                    dates_->from(), dates_->to()));
}

void Tchedanlishi::showAll() { items_->showRows(ItemRows::all(ItemRows::Scope::Cancelled)); }
