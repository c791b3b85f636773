/*
 * Shows the member file as an MDI child: a filter group above a footer grid, then a row of
 * buttons. The first show fills the filter choices and sets the unfiltered statement. Each change
 * of the filter text replaces it with a filtered one, and membersChanged reloads whichever
 * statement is current. Edits go to a dialog from the injected factory, or else to one the window
 * makes for itself. Deletes go to MemberDelete, which may close this window and press the recharge
 * item. New members go through a main window item.
 */
#include "members/records/xinhuiyuanfrm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "members/records/memberdelete.h"
#include "members/records/memberlist.h"
#include "members/records/xiugaihuiyuanfrm.h"
#include "members/sms/membersmsmenu.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/common/shopevents.h"

namespace {

QList<GridColumn> columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // A plain text column uses the same field name for both of its name entries, with no footer.
    auto text = [](const char* field) {
        return GridColumn{QString::fromUtf8(field), QString::fromUtf8(field), K::Text, F::None, {}};
    };
    // Names and addresses give way when the window lacks the room; cards, numbers,
    // dates and sums keep theirs.
    auto freeText = [&text](const char* field) {
        GridColumn c = text(field);
        c.freeText = true;
        return c;
    };
    // The footer under the card and date columns shows fixed captions, and the one under the name
    // counts the rows.
    GridColumn card = text("会员卡号");
    card.footer = F::Text;
    card.footerText = QStringLiteral("合计会员人数");
    GridColumn name = freeText("会员姓名");
    name.footer = F::Count;
    GridColumn since = text("起用日期");
    since.footer = F::Text;
    since.footerText = QStringLiteral("总金额/积分");
    // Discount, balance and points are number columns. Balance and points are summed in the
    // footer, which the date column's footer text labels.
    return {card,
            name,
            text("身份证号"),
            text("联系电话"),
            freeText("地址"),
            text("会员类型"),
            {QStringLiteral("折扣"), QStringLiteral("折扣"), K::Number, F::None, {}},
            since,
            {QStringLiteral("卡内金额"), QStringLiteral("卡内金额"), K::Number, F::Sum, {}},
            {QStringLiteral("积分"), QStringLiteral("积分"), K::Number, F::Sum, {}},
            freeText("介绍人")};
}

}  // namespace

Txinhuiyuan::Txinhuiyuan(Context& context, const QString& caption,
                         std::function<Txiugaihuiyuan*()> editDialog,
                         std::unique_ptr<MemberSmsDialogs> smsDialogs, QWidget* parent)
    : QWidget(parent), context_(context), editDialog_(std::move(editDialog)) {
    setObjectName(QStringLiteral("xinhuiyuan"));
    setWindowTitle(caption);

    auto* filterGroup = new QGroupBox(QStringLiteral("快速查找"), this);
    field_ = new QComboBox(filterGroup);
    field_->setObjectName(QStringLiteral("ComboBox1"));
    text_ = new QLineEdit(filterGroup);
    text_->setObjectName(QStringLiteral("Edit1"));
    auto* filterLayout = new QHBoxLayout(filterGroup);
    filterLayout->addWidget(field_);
    filterLayout->addWidget(text_, 1);

    grid_ = new FooterGrid(context_.db, context_.prompt, columns(), this);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->view()->setToolTip(QStringLiteral("单击列头可实现排序"));
    grid_->fitColumnsToContent();

    newButton_ = formButton(QStringLiteral("BitBtn5"), QStringLiteral("新增会员"), this);
    auto* editButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("修改会员"), this);
    auto* removeButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("删除会员"), this);
    auto* exportButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn4"), QStringLiteral("退出"), this);
    smsButton_ = formButton(QStringLiteral("RzMenuButton1"), QStringLiteral("发送短信"), this);
    // Without SMS dialogs no menu is attached, though the button is still placed.
    if (smsDialogs)
        smsMenu_ = new MemberSmsMenu(context_, smsButton_, grid_, std::move(smsDialogs));

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(newButton_), static_cast<QWidget*>(editButton),
                       static_cast<QWidget*>(removeButton), static_cast<QWidget*>(exportButton),
                       static_cast<QWidget*>(smsButton_), static_cast<QWidget*>(quit)})
        buttons->addWidget(w);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterGroup);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    // Room for every column and the footer's sums; the main window's area shrinks it
    // to what a small screen has.
    resize(1360, 640);

    GridExporter::Options exportOptions;
    exportOptions.defaultFileName = QStringLiteral("会员档案");
    // The exporter is built once here and reused for every export.
    exporter_ = std::make_unique<GridExporter>(context_.prompt, context_.desktop, exportOptions);

    Prompt& prompt = context_.prompt;
    connect(text_, &QLineEdit::textChanged, this, guardedSlot(prompt, [this] { filter(); }));
    connect(newButton_, &QPushButton::clicked, this, guardedSlot(prompt, [this] { newMember(); }));
    connect(editButton, &QPushButton::clicked, this, guardedSlot(prompt, [this] { edit(); }));
    connect(grid_, &FooterGrid::rowActivated, this, guardedSlot(prompt, [this] { edit(); }));
    connect(removeButton, &QPushButton::clicked, this, guardedSlot(prompt, [this] { remove(); }));
    connect(exportButton, &QPushButton::clicked, this,
            guardedSlot(prompt, [this] { exportGrid(); }));
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
    connect(&context_.events, &ShopEvents::membersChanged, this,
            guardedSlot(prompt, [this] { reload(); }));
}

Txinhuiyuan::~Txinhuiyuan() = default;

void Txinhuiyuan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // SMS rights are reapplied on every show. Placement and loading happen only on the first show,
    // which placed_ records.
    if (smsMenu_) smsMenu_->applyRights();
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    guarded(context_.prompt, [this] { loadAll(); });
}

void Txinhuiyuan::loadAll() {
    {
        // Blocking text_'s signals keeps clear() from firing textChanged. Otherwise filter() would
        // run while field_ is emptied or refilled, and a filter on an empty column name throws.
        const QSignalBlocker blockText(text_);
        field_->clear();
        field_->addItems(MemberList::filterFields());
        field_->setCurrentIndex(0);
        text_->clear();
    }
    const SqlStatement all = MemberList::all();
    // The full list uses the same default order as every filtered one.
    grid_->setStatement(all.sql, all.values, MemberList::defaultOrder());
    // Session right 9 is read once here, at the first load, to enable the new-member button.
    newButton_->setEnabled(context_.session.hasRight(9));
}

void Txinhuiyuan::reload() {
    if (grid_->hasStatement()) grid_->reload();
}

void Txinhuiyuan::filter() {
    // Each keystroke replaces the statement, using the column the combo box shows. Changing only
    // the combo box does not refilter, since only textChanged is connected.
    const SqlStatement found = MemberList::filtered(field_->currentText(), text_->text());
    grid_->setStatement(found.sql, found.values, MemberList::defaultOrder());
}

void Txinhuiyuan::edit() {
    if (!grid_->hasCurrentRow()) return;
    // When the factory is empty or returns null, the window makes its own dialog once and keeps it
    // for later edits. The dialog learns which member to edit only from the card placed in
    // Label13.
    Txiugaihuiyuan* dialog = editDialog_ ? editDialog_() : nullptr;
    if (!dialog) {
        if (!ownEditDialog_) ownEditDialog_ = new Txiugaihuiyuan(context_, nullptr, this);
        dialog = ownEditDialog_;
    }
    dialog->Label13->setText(grid_->currentValue(QStringLiteral("会员卡号")).toString());
    execOver(*dialog, this);
}

void Txinhuiyuan::remove() {
    std::optional<QString> card;
    // No current row leaves card empty, which MemberDelete treats as cancelled. The close callback
    // lets a non-zero balance shut this window before the recharge item is pressed.
    if (grid_->hasCurrentRow()) card = grid_->currentValue(QStringLiteral("会员卡号")).toString();
    MemberDelete(context_).run(card, [this] { MdiChildren::close(this); });
}

void Txinhuiyuan::exportGrid() {
    // The grid is passed as a callback, so its rows are read when the exporter calls it rather
    // than when the button is pressed.
    exporter_->run([this] { return grid_->snapshot(); });
}

void Txinhuiyuan::newMember() {
    // Through the main window's item, so that its right applies there too.
    if (context_.frame) context_.frame->pressItem(QStringLiteral("N30"));
}
