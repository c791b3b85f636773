/*
 * The return desk. It searches items still to be returned through ReturnDeskSearch by one of five
 * criteria or by a receiving-date range, lists them with ticks in ReturnItemList, and hands the
 * ticked items back through ReturnHandBack. When the hand-back sends it elsewhere, the
 * DebtPaymentPanel beside the list opens. Tick changes feed updateSelectionSummary, which sets the
 * debt and count labels and passes the total to the panel by signal, and a payment marks the paid
 * rows in place. The pop-up menu routes row commands to CustomerCorrection, ReturnListCommands,
 * PhotoViewer and ReceiptTicket. The criterion and column widths are read from settings on the
 * first show and written back on close.
 */
#include "orders/returns/quyifrm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "orders/cancellation/returnlistcommands.h"
#include "orders/debts/debtpaymentpanel.h"
#include "orders/photos/photoviewer.h"
#include "orders/receiving/receiptticket.h"
#include "orders/returns/customercorrection.h"
#include "orders/returns/fujianxinxifrm.h"
#include "orders/returns/returnitemlist.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/recorddate.h"
#include "shell/common/refusal.h"

namespace {

// Settings key holding the chosen criterion index between runs.
const QString kOrderKey = QStringLiteral("顺序");
// Whether the rows of a new search come in ticked; it is written each time the operator clicks the
// select-all box.
const SettingKey kSelectAllKey{"全选", "是", SettingRule::YesIsTrue};
const QString kNoRow = QStringLiteral("请选中要操作的记录，然后按提示操作！");

// e.g. selectedText(3) gives "选中3行".
QString selectedText(int count) { return QStringLiteral("选中%1行").arg(count); }

QAction* popupItem(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

Tquyi::Tquyi(Context& context, FormCatalog& catalog, QWidget* parent)
    : QWidget(parent), context_(context), catalog_(catalog) {
    setObjectName(QStringLiteral("quyi"));
    setWindowTitle(QStringLiteral("付件"));
    resize(1000, 620);

    list_ = new ReturnItemList(this);
    count_ = new QLabel(selectedText(0), this);
    count_->setObjectName(QStringLiteral("Label14"));
    selectAll_ = new QCheckBox(this);
    selectAll_->setObjectName(QStringLiteral("CheckBox1"));
    selectAll_->setToolTip(QStringLiteral("全选/反选"));

    auto* listGroup = new QGroupBox(QStringLiteral("未付物品列表"), this);
    auto* listTop = new QHBoxLayout;
    listTop->addWidget(selectAll_);
    listTop->addWidget(count_);
    listTop->addStretch();
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addLayout(listTop);
    listLayout->addWidget(list_);

    auto* debtCaption = new QLabel(QStringLiteral("欠款金额为："), this);
    debtCaption->setObjectName(QStringLiteral("Label2"));
    debtCaption->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    unpaid_ = new QLabel(QStringLiteral("0"), this);
    unpaid_->setObjectName(QStringLiteral("Label3"));
    unpaid_->setMinimumWidth(100);
    unpaid_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    handBack_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("付件"), this);
    // Off until a search lists rows.
    handBack_->setEnabled(false);
    collect_ = formButton(QStringLiteral("BitBtn4"), QStringLiteral("补收欠款"), this);
    auto* cancel = formButton(QStringLiteral("BitBtn7"), QStringLiteral("撤消单子"), this);
    auto* photo = formButton(QStringLiteral("BitBtn10"), QStringLiteral("查看照片"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    // Beside the list, so that the ticks stay in view while the customer pays.
    paymentPanel_ = new DebtPaymentPanel(context_, CardPayment::Caller::ReturnDesk, this);
    // The panel pulls the ticked unpaid items when it needs them, as id and total pairs, so it
    // always sees the current ticks.
    paymentPanel_->setTickedRows([this] {
        QList<DebtPayment::Item> rows;
        for (const ReturnHandBack::Item& item : tickedUnpaidItems())
            rows.append({item.id, item.total});
        return rows;
    });
    // The payment date is read from the 付件日期 picker at payment time, not fixed when the panel is
    // built.
    paymentPanel_->setPaymentDate([this] { return returnDay_->take(); });

    auto* foot = new QHBoxLayout;
    foot->addWidget(debtCaption);
    foot->addWidget(unpaid_);
    foot->addStretch();
    for (QPushButton* b : {handBack_, collect_, cancel, photo, quit}) foot->addWidget(b);

    // The list is never lower than the panel that opens beside it, so the desk always
    // has the room for the panel's fields.
    listGroup->setMinimumHeight(paymentPanel_->minimumSizeHint().height());
    auto* body = new QHBoxLayout;
    body->addWidget(listGroup, 1);
    body->addWidget(paymentPanel_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSearch());
    layout->addWidget(buildDatePanel());
    layout->addLayout(body, 1);
    layout->addLayout(foot);

    QMenu* popup = buildPopup();
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(list_->viewport()->mapToGlobal(at)); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            guardedSlot(context_.prompt, [this] { showDetails(); }));
    connect(list_, &ReturnItemList::ticksChanged, this, &Tquyi::updateSelectionSummary);
    // fillItemList sets the box from the saved flag, and only clicks reported by selectAllClicked
    // write that flag back.
    list_->setSelectAllBox(selectAll_);
    connect(list_, &ReturnItemList::selectAllClicked, this,
            guardedSlot(context_.prompt, [this](bool checked) {
                // Saved at once, so the next search's rows come in ticked or unticked as the box
                // was left.
                context_.settings.setFlag(kSelectAllKey, checked);
                context_.settings.save();
            }));
    connect(handBack_, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { handBack(); }));
    connect(collect_, &QPushButton::clicked, this, &Tquyi::openPaymentPanel);
    // Each summary update also refreshes the amount the panel shows.
    connect(this, &Tquyi::selectionSummaryChanged, paymentPanel_, &DebtPaymentPanel::updateAmount);
    connect(paymentPanel_, &DebtPaymentPanel::paid, this, &Tquyi::showPaid);
    connect(cancel, &QPushButton::clicked, this, &Tquyi::cancelOrders);
    connect(photo, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { showPhoto(); }));
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

QWidget* Tquyi::buildSearch() {
    auto* box = new QWidget(this);
    criterion_ = new RadioGroup(
        QStringLiteral("检索条件"),
        {QStringLiteral("单号/流水号"), QStringLiteral("会员卡号"), QStringLiteral("顾客姓名"),
         QStringLiteral("联系电话"), QStringLiteral("牌号")},
        box, 3);
    criterion_->setObjectName(QStringLiteral("RzRadioGroup1"));

    auto* textGroup = new QGroupBox(QStringLiteral("检索信息"), box);
    searchText_ = new QLineEdit(textGroup);
    searchText_->setObjectName(QStringLiteral("Edit1"));
    exact_ = formButton(QStringLiteral("BitBtn2"), QStringLiteral("精确检索"), textGroup);
    auto* fuzzy = formButton(QStringLiteral("BitBtn8"), QStringLiteral("模糊检索"), textGroup);
    auto* all =
        formButton(QStringLiteral("BitBtn9"), QStringLiteral("显示全部未付物品"), textGroup);
    auto* byDate =
        formButton(QStringLiteral("BitBtn11"), QStringLiteral("按收件日期查询"), textGroup);
    auto* textLayout = new QHBoxLayout(textGroup);
    textLayout->addWidget(searchText_, 1);
    for (QPushButton* b : {exact_, fuzzy, all, byDate}) textLayout->addWidget(b);

    balance_ = new QLineEdit(box);
    balance_->setObjectName(QStringLiteral("Edit11"));
    balance_->setReadOnly(true);
    returnDate_ = datePicker(QStringLiteral("DateTimePicker1"), box);
    returnDay_ = new RecordDate(context_, returnDate_);
    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("卡内余额"), box), 0, 0);
    side->addWidget(balance_, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("付件日期"), box), 1, 0);
    side->addWidget(returnDate_, 1, 1);

    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(criterion_);
    layout->addWidget(textGroup, 1);
    layout->addLayout(side);

    // Enter in the search text runs the exact search through its button, so both paths behave the
    // same.
    connect(searchText_, &QLineEdit::returnPressed, exact_, &QPushButton::click);
    connect(exact_, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exactSearch(); }));
    connect(fuzzy, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { fuzzySearch(); }));
    connect(all, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { allOpenSearch(); }));
    connect(byDate, &QPushButton::clicked, this, [this] {
        // The range is reset to today each time the date panel is opened.
        const QDate today = context_.clock.now().date();
        receivedDates_->reset(today, false);
        datePanel_->show();
        dateSearch_->setFocus();
    });
    return box;
}

QWidget* Tquyi::buildDatePanel() {
    datePanel_ = new QGroupBox(QStringLiteral("收件日期"), this);
    datePanel_->setObjectName(QStringLiteral("GroupBox6"));
    DateRangeFields::Setup dates;
    dates.fromName = QStringLiteral("DateTimePicker2");
    dates.toName = QStringLiteral("DateTimePicker3");
    dates.allDatesText.clear();
    receivedDates_ = new DateRangeFields(dates, datePanel_);
    dateSearch_ = formButton(QStringLiteral("BitBtn12"), QStringLiteral("查询"), datePanel_);
    auto* close = formButton(QStringLiteral("BitBtn13"), QStringLiteral("关闭"), datePanel_);
    auto* layout = new QHBoxLayout(datePanel_);
    layout->addWidget(receivedDates_);
    layout->addWidget(dateSearch_);
    layout->addWidget(close);
    layout->addStretch();
    // Enter in the from picker moves to the to picker, and Enter in the to picker runs the query;
    // see eventFilter.
    receivedDates_->fromPicker()->installEventFilter(this);
    receivedDates_->toPicker()->installEventFilter(this);
    connect(dateSearch_, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { receivedSearch(); }));
    connect(close, &QPushButton::clicked, datePanel_, &QWidget::hide);
    // Hidden until 按收件日期查询 opens it, and hidden again after each date search.
    datePanel_->hide();
    return datePanel_;
}

QMenu* Tquyi::buildPopup() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* details = popupItem(menu, "N1", QStringLiteral("查看物品详细信息"));
    menu->addSeparator();
    QAction* chooseTag = popupItem(menu, "N2", QStringLiteral("选择或修改牌号"));
    menu->addSeparator();
    QAction* typeTag = popupItem(menu, "N8", QStringLiteral("直接增加到已经存放物品的牌号上"));
    menu->addSeparator();
    QAction* name = popupItem(menu, "N3", QStringLiteral("修改顾客姓名"));
    QAction* phone = popupItem(menu, "N4", QStringLiteral("修改顾客电话"));
    QAction* copy = popupItem(menu, "N5", QStringLiteral("复制电话"));
    menu->addSeparator();
    QAction* photo = popupItem(menu, "N6", QStringLiteral("查看照片"));
    menu->addSeparator();
    QAction* reprint = popupItem(menu, "N7", QStringLiteral("补打印小票"));
    connect(details, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { showDetails(); }));
    // The tag commands run under their own guard.
    connect(chooseTag, &QAction::triggered, this, [this] { changeTag(true); });
    connect(typeTag, &QAction::triggered, this, [this] { changeTag(false); });
    connect(name, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { correctCustomer(true); }));
    connect(phone, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { correctCustomer(false); }));
    connect(copy, &QAction::triggered, this, guardedSlot(context_.prompt, [this] { copyPhone(); }));
    connect(photo, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { showPhoto(); }));
    connect(reprint, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { reprintReceipt(); }));
    return menu;
}

// ---- show and close

void Tquyi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show prepares the desk; later shows keep the list, the search text and the
    // date as they were.
    if (shownOnce_) return;
    shownOnce_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    guarded(context_.prompt, [this] { prepareOnShow(); });
}

void Tquyi::prepareOnShow() {
    bool ok = false;
    // A missing or unreadable setting, or one outside 0 to 4, selects index 0 (单号/流水号); e.g. "7"
    // and "x" both give 0.
    const int order = context_.settings.text(kOrderKey, QStringLiteral("0")).trimmed().toInt(&ok);
    criterion_->setItemIndex(ok && order >= 0 && order <= 4 ? order : 0);
    const QList<ReturnDeskSearch::Column>& columns = ReturnDeskSearch::columns();
    for (int i = 0; i < columns.size(); ++i) {
        const ReturnDeskSearch::Column& c = columns.at(i);
        // Columns without a key keep their default width, and closeEvent never saves them.
        if (c.key.isEmpty()) continue;
        const int width = context_.settings.text(c.key, QString::number(c.width)).toInt(&ok);
        // A non-numeric or negative saved width falls back to the column's default.
        list_->setColumnWidth(i, ok && width >= 0 ? width : c.width);
    }
    // The desk starts empty: date reset, no rows, 付件 off and the payment panel hidden.
    returnDay_->reset();
    collect_->setEnabled(true);
    searchText_->clear();
    balance_->clear();
    list_->clearRows();
    handBack_->setEnabled(false);
    paymentPanel_->hide();
    enterField(searchText_);
}

void Tquyi::closeEvent(QCloseEvent* event) {
    // Errors while writing are ignored: the form closes all the same.
    guarded(context_.prompt, [this] {
        // The criterion and the widths are saved as text, matching how prepareOnShow reads them
        // back.
        context_.settings.setText(kOrderKey, QString::number(criterion_->itemIndex()));
        const QList<ReturnDeskSearch::Column>& columns = ReturnDeskSearch::columns();
        for (int i = 0; i < columns.size(); ++i)
            if (!columns.at(i).key.isEmpty())
                context_.settings.setText(columns.at(i).key,
                                          QString::number(list_->columnWidth(i)));
        context_.settings.save();
    });
    // The base close runs whether or not the settings were written.
    QWidget::closeEvent(event);
}

bool Tquyi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in either date picker is consumed here; every other key or watched object goes to
        // the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == receivedDates_->fromPicker()) {
                receivedDates_->toPicker()->setFocus();
                return true;
            }
            if (watched == receivedDates_->toPicker()) {
                dateSearch_->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- searches

QString Tquyi::takeSearchText() {
    const QString text = searchText_->text().trimmed();
    // The edit is rewritten with the trimmed text so the operator sees exactly what was searched
    // for.
    searchText_->setText(text);
    return text;
}

void Tquyi::exactSearch() {
    const QString text = takeSearchText();
    collect_->setEnabled(true);
    showResult(ReturnDeskSearch(context_).exact(criterion_->itemIndex(), text));
}

void Tquyi::fuzzySearch() {
    // Only the fuzzy search clears the balance first; the exact search keeps the last balance
    // unless its result brings a new one.
    balance_->clear();
    const QString text = takeSearchText();
    collect_->setEnabled(true);
    showResult(ReturnDeskSearch(context_).fuzzy(criterion_->itemIndex(), text));
}

void Tquyi::allOpenSearch() {
    // The text is trimmed in the edit but is not used by this search.
    takeSearchText();
    collect_->setEnabled(true);
    showResult(ReturnDeskSearch(context_).allOpen());
}

void Tquyi::receivedSearch() {
    collect_->setEnabled(true);
    showResult(ReturnDeskSearch(context_).received(receivedDates_->from(), receivedDates_->to()));
    datePanel_->hide();
}

void Tquyi::showResult(const ReturnDeskSearch::Result& result) {
    // A refused search keeps the current rows and turns 补收欠款 off; every later search turns it back
    // on before showing its result.
    if (result.refused) {
        collect_->setEnabled(false);
        enterField(searchText_);
        return;
    }
    list_->clearRows();
    if (result.cardBalance) balance_->setText(*result.cardBalance);
    // An empty result leaves the list empty and shows no notices.
    if (result.rows.isEmpty()) return;
    fillItemList(result.rows);
    handBack_->setEnabled(true);
    // Notices are shown only for a non-empty result, after its rows are listed.
    ReturnDeskSearch(context_).showNotices(result);
}

void Tquyi::fillItemList(const QList<QStringList>& rows) {
    const bool all = context_.settings.flag(kSelectAllKey);
    // New rows come in ticked or unticked by the saved select-all flag, and the box is set to
    // match.
    list_->appendRows(rows, all);
    selectAll_->setChecked(all);
}

void Tquyi::updateSelectionSummary() {
    const QString total = list_->unpaidTotal();
    unpaid_->setText(total);
    count_->setText(selectedText(list_->tickedCount()));
    // The panel receives the same total text the label shows.
    emit selectionSummaryChanged(total);
}

// ---- hand-back and payment

void Tquyi::handBack() {
    // Refreshed first so that the labels and the panel match the ticks the hand-back reads.
    updateSelectionSummary();
    ReturnHandBack::Request request;
    request.items = list_->tickedItems();
    // The 付件日期 picker's date, taken through RecordDate.
    request.pickupDate = returnDay_->take();
    switch (ReturnHandBack(context_).run(request).kind()) {
        case Outcome::Elsewhere:
            // Straight to the panel: 补收欠款 may be off after a refused search while
            // the list and 付件 are still in use.
            openPaymentPanel();
            break;
        // After a completed hand-back the list, search text and balance are cleared, ready for the
        // next customer.
        case Outcome::Done:
            balance_->clear();
            searchText_->clear();
            handBack_->setEnabled(false);
            list_->clearRows();
            selectAll_->setChecked(false);
            break;
        case Outcome::Refused:
        case Outcome::Cancelled:
            break;
    }
}

void Tquyi::openPaymentPanel() {
    updateSelectionSummary();
    paymentPanel_->open();
}

// ---- cancellation and tags

void Tquyi::cancelOrders() {
    // Works on the ticked ids and the 付件日期; only a done outcome clears the list.
    if (ReturnListCommands::cancelOrders(context_, {tickedIds(), returnDate()}).done())
        clearAfterCommand();
}

void Tquyi::changeTag(bool chosen) {
    std::optional<TagChange::Row> selected;
    // With no current row the command gets no row, and no cell is updated afterwards.
    if (list_->currentRowIndex() >= 0) selected = TagChange::Row{currentId(), currentTag()};
    const TagChange::Result changed =
        chosen ? ReturnListCommands::chooseTag(context_, catalog_, selected)
               : ReturnListCommands::typeTag(context_, selected);
    // Only that row's tag cell changes, and the list is not reloaded.
    if (changed.outcome.done() && selected) setTagCell(selected->id, changed.tag);
}

// ---- pop-up menu

bool Tquyi::requireRow() {
    if (list_->currentRowIndex() >= 0) return true;
    context_.prompt.message(kNoticeCaption, kNoRow, Prompt::Icon::Error);
    return false;
}

void Tquyi::showDetails() {
    const int row = list_->currentRowIndex();
    auto* dialog = catalog_.instance<Tfujianxinxi>(QStringLiteral("fujianxinxi"));
    // Nothing happens without a current row or when the catalog has no "fujianxinxi" instance.
    if (row < 0 || !dialog) return;
    // The dialog picks its fields from the row's cells by item-list column index.
    dialog->setRow(list_->rowCells(row));
    execOver(*dialog, this);
}

void Tquyi::correctCustomer(bool name) {
    if (!requireRow()) return;
    const int row = list_->currentRowIndex();
    const int column = name ? ReturnDeskSearch::kName : ReturnDeskSearch::kPhone;
    const CustomerCorrection::Result changed = CustomerCorrection(context_).run(
        name ? CustomerCorrection::Field::Name : CustomerCorrection::Field::Phone,
        list_->cell(row, ReturnDeskSearch::kSerial), list_->cell(row, column));
    // A correction that did not complete leaves the list untouched.
    if (!changed.outcome.done()) return;
    // The database change covers the whole order, so every listed row with the same kNumber cell
    // gets the new text, not only the row that was right-clicked.
    const QString number = list_->cell(row, ReturnDeskSearch::kNumber);
    for (int i = 0; i < list_->rowCount(); ++i)
        if (list_->cell(i, ReturnDeskSearch::kNumber) == number)
            list_->setCell(i, column, changed.answer);
}

void Tquyi::copyPhone() {
    if (!requireRow()) return;
    context_.desktop.setClipboardText(
        list_->cell(list_->currentRowIndex(), ReturnDeskSearch::kPhone));
}

void Tquyi::showPhoto() {
    const int row = list_->currentRowIndex();
    // With no current row the viewer is still opened, just without a photo cell.
    PhotoViewer::open(context_, row < 0
                                    ? std::nullopt
                                    : std::optional(list_->cell(row, ReturnDeskSearch::kPhoto)));
}

void Tquyi::reprintReceipt() {
    const int row = list_->currentRowIndex();
    // With no current row nothing is printed and nothing is said.
    if (row < 0) return;
    const QString number = list_->cell(row, ReturnDeskSearch::kNumber).trimmed();
    std::optional<ReceiptTicket::Data> ticket;
    try {
        // A lookup that throws ends the reprint silently, without the wrong-number message.
        ticket = ReceiptTicket::find(context_.db, number);
    } catch (...) {
        return;
    }
    if (!ticket) {
        context_.prompt.message(kNoticeCaption, QStringLiteral("对不起,该单号不正确！"),
                                Prompt::Icon::Error);
        return;
    }
    // A reprint that fails says nothing: the operator sees no ticket and tries again.
    try {
        ReceiptTicket(context_).print(*ticket, ReceiptPrinter::Copies::NoPrompt);
    } catch (...) {
    }
}

// ---- for the other commands on the list

QStringList Tquyi::tickedIds() const {
    QStringList ids;
    for (const ReturnHandBack::Item& item : list_->tickedItems()) ids << item.id;
    return ids;
}

QString Tquyi::currentId() const {
    const int row = list_->currentRowIndex();
    // Empty when no row is current; the cell is trimmed before use.
    return row < 0 ? QString() : list_->cell(row, ReturnDeskSearch::kId).trimmed();
}

QString Tquyi::currentTag() const {
    const int row = list_->currentRowIndex();
    return row < 0 ? QString() : list_->cell(row, ReturnDeskSearch::kTag).trimmed();
}

QDate Tquyi::returnDate() { return returnDay_->take(); }

void Tquyi::clearAfterCommand() {
    list_->clearRows();
    enterField(searchText_);
}

void Tquyi::setTagCell(const QString& id, const QString& tag) {
    list_->setCell(list_->rowOfId(id), ReturnDeskSearch::kTag, tag);
}

QList<ReturnHandBack::Item> Tquyi::tickedUnpaidItems() const {
    QList<ReturnHandBack::Item> unpaid;
    for (const ReturnHandBack::Item& item : list_->tickedItems())
        if (item.unpaid) unpaid << item;
    return unpaid;
}

void Tquyi::showPaid(const QStringList& ids, const QString& payerCard, const QString& payerName) {
    for (const QString& id : ids) {
        const int row = list_->rowOfId(id);
        // Ids no longer in the list, e.g. after a new search, are skipped.
        if (row < 0) continue;
        // The paid rows are marked in place instead of searching again, and the debt total is then
        // recomputed from the ticks.
        list_->setCell(row, ReturnDeskSearch::kPayment, QStringLiteral("已付款"));
        list_->setCell(row, ReturnDeskSearch::kPayerCard, payerCard);
        list_->setCell(row, ReturnDeskSearch::kPayerName, payerName);
    }
    updateSelectionSummary();
}
