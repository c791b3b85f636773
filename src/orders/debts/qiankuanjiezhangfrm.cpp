/*
 * Runs the 欠款统一结账 dialog: a search form over DebtSearch, a tickable list of the debts it finds, a
 * running total of the ticked unpaid rows, and a DebtPaymentPanel that collects their payment.
 * Opening the window resets the filters and searches at once. Each search, tick change and payment
 * refreshes Label3 and the panel's amount together, so both read the same tickedUnpaid() rows.
 * After the panel reports a payment, the list is emptied rather than reloaded. Column widths are
 * read from settings at each opening and written back when the dialog finishes.
 */
#include "orders/debts/qiankuanjiezhangfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "orders/debts/debtpaymentpanel.h"
#include "orders/debts/debtsearch.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/ticklist.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"

namespace {

// Decides whether a fresh list comes fully ticked; the key falls back to 是 when it is absent.
const SettingKey kSelectAllKey{"全选1", "是", SettingRule::YesIsTrue};
const QString kUnpaid = QStringLiteral("未付款");
// Row height in pixels, given to each list item's size hint.
constexpr int kRowHeight = 20;

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Tqiankuanjiezhang::Tqiankuanjiezhang(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("qiankuanjiezhang"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("欠款统一结账"));

    auto* dates = new QGroupBox(QStringLiteral("收件日期"), this);
    dates->setObjectName(QStringLiteral("GroupBox5"));
    DateRangeFields::Setup range;
    range.fromName = QStringLiteral("DateTimePicker2");
    range.toName = QStringLiteral("DateTimePicker3");
    range.allDatesText = QStringLiteral("显示全部日期");
    range.allDatesName = QStringLiteral("CheckBox2");
    range.arrangement = DateRangeFields::Arrangement::TickApart;
    dates_ = new DateRangeFields(range, this);
    (new QHBoxLayout(dates))->addWidget(dates_);

    auto* other = new QGroupBox(QStringLiteral("其他条件"), this);
    other->setObjectName(QStringLiteral("GroupBox6"));
    field_ = new QComboBox(other);
    field_->setObjectName(QStringLiteral("ComboBox1"));
    field_->addItems(DebtSearch::fieldTexts());
    value_ = new QLineEdit(other);
    value_->setObjectName(DebtSearch::kValueField);
    auto* otherRow = new QHBoxLayout(other);
    otherRow->addWidget(field_);
    otherRow->addWidget(new QLabel(QStringLiteral("="), other));
    otherRow->addWidget(value_);

    allFields_ = checkBox(QStringLiteral("CheckBox3"), QStringLiteral("显示全部其他条件"), this);
    auto* searchButton =
        formButton(QStringLiteral("BitBtn2"), QStringLiteral("检索欠款信息"), this);
    auto* collect = formButton(QStringLiteral("BitBtn4"), QStringLiteral("补收欠款"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    auto* settleLabel = new QLabel(QStringLiteral("结账日期"), this);
    settleLabel->setObjectName(QStringLiteral("Label12"));
    settleDate_ = datePicker(QStringLiteral("DateTimePicker1"), this);
    settleDay_ = new RecordDate(context_, settleDate_, RecordDate::SetBy::Anyone);
    auto* totalLabel = new QLabel(QStringLiteral("注意：需要补收的欠款金额为："), this);
    totalLabel->setObjectName(QStringLiteral("Label2"));
    totalLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    total_ = new QLabel(QStringLiteral("0"), this);
    total_->setObjectName(QStringLiteral("Label3"));
    total_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    selectAll_ = checkBox(QStringLiteral("CheckBox1"), QStringLiteral("全选"), this);
    selectAll_->setToolTip(QStringLiteral("全选/反选"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setToolTip(QStringLiteral("取走后未付款物品列表"));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    QStringList captions;
    for (const DebtSearch::Column& column : DebtSearch::columns())
        captions << QString::fromUtf8(column.caption);
    list_->setHeaderLabels(captions);
    // A click on a row's box or Space ticks it, as in the return desk's list.
    ticks_ = new TickList(list_, TickList::Click::Box);
    ticks_->setSelectAllBox(selectAll_);

    // The panel reads the ticked rows and the settlement date through these callbacks each time it
    // needs them, so it holds no copy of the rows.
    panel_ = new DebtPaymentPanel(context_, CardPayment::Caller::DebtSettlement, this);
    panel_->setTickedRows([this] { return tickedUnpaid(); });
    panel_->setPaymentDate([this] { return settleDay_->take(); });

    auto* top = new QHBoxLayout;
    top->addWidget(dates);
    top->addWidget(other);
    auto* flags = new QVBoxLayout;
    flags->addWidget(dates_->allDatesBox());
    flags->addWidget(allFields_);
    top->addLayout(flags);
    top->addWidget(searchButton);
    top->addWidget(collect);
    top->addWidget(quit);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(settleLabel);
    middle->addWidget(settleDate_);
    middle->addSpacing(20);
    middle->addWidget(totalLabel);
    middle->addWidget(total_);
    middle->addStretch();
    middle->addWidget(selectAll_);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addWidget(panel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(body, 1);
    resize(1000, 600);

    connect(searchButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    // The total is refreshed first, so Label3 agrees with the amount the panel checks when it
    // opens.
    connect(collect, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] {
                UpdateDebtTotal();
                panel_->open();
            }));
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    connect(ticks_, &TickList::toggled, this, &Tqiankuanjiezhang::ticksChanged);
    // Ticking or clearing all rows refreshes both totals and stores the choice at once, so the
    // next FillDebtList starts the same way.
    connect(ticks_, &TickList::allToggled, this, [this](bool ticked) {
        ticksChanged();
        context_.settings.setFlag(kSelectAllKey, ticked);
        context_.settings.save();
    });
    connect(panel_, &DebtPaymentPanel::paid, this, [this] {
        // The rows are paid now; the operator searches again for what is left.
        list_->clear();
        // With the list empty, the total falls to the formatted 0 and the panel's amount follows
        // it.
        UpdateDebtTotal();
        panel_->updateAmount();
    });
}

void Tqiankuanjiezhang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The rest runs only when opensWindow(event) holds; any other show leaves the list, fields and
    // panel as they were.
    if (!opensWindow(event)) return;
    readWidths();
    const QDate today = context_.clock.today();
    dates_->reset(today, true);
    settleDay_->reset();
    total_->setText(QStringLiteral("0"));
    // The panel stays hidden until 补收欠款 opens it.
    panel_->hide();
    field_->setCurrentIndex(0);
    value_->clear();
    allFields_->setChecked(true);
    // allFields_ was ticked just above, so this search cannot be refused for an empty value; any
    // error goes to the prompt through guarded.
    guarded(context_.prompt, [this] { search(); });
}

void Tqiankuanjiezhang::done(int result) {
    // Widths are written before the base class finishes the dialog, whatever the result.
    writeWidths();
    QDialog::done(result);
}

void Tqiankuanjiezhang::readWidths() {
    const QList<DebtSearch::Column>& columns = DebtSearch::columns();
    for (int c = 0; c < columns.size(); ++c) {
        const QString key = QString::fromUtf8(columns[c].key);
        bool number = false;
        // A stored width that is not a whole number, or is negative, falls back to the column
        // default: if q1 reads "abc" or "-5", the 单号 column gets 90.
        const int width =
            context_.settings.text(key, QString::number(columns[c].width)).trimmed().toInt(&number);
        list_->setColumnWidth(c, number && width >= 0 ? width : columns[c].width);
    }
}

void Tqiankuanjiezhang::writeWidths() {
    const QList<DebtSearch::Column>& columns = DebtSearch::columns();
    // Only the first 18 columns are written, so 付款卡号 and 付款姓名 keep whatever width the settings
    // hold, 0 by default.
    for (int c = 0; c < DebtSearch::kWrittenWidths; ++c)
        context_.settings.setText(QString::fromUtf8(columns[c].key),
                                  QString::number(list_->columnWidth(c)));
    // A settings file that cannot be written keeps the widths it has.
    context_.settings.save();
}

void Tqiankuanjiezhang::search() {
    DebtSearch::Criteria criteria;
    criteria.allDates = dates_->allDates();
    criteria.from = dates_->from();
    criteria.to = dates_->to();
    criteria.allFields = allFields_->isChecked();
    // The combo box was filled from fieldTexts(), whose order matches Field, so index 3 becomes
    // ReceiptNumber.
    criteria.field = static_cast<DebtSearch::Field>(field_->currentIndex());
    criteria.value = value_->text();
    const std::variant<DebtSearch::Rows, Refusal> found = DebtSearch(context_.db).find(criteria);
    if (const auto* refusal = std::get_if<Refusal>(&found)) {
        refusal->show(context_.prompt);
        // Focus moves to the value field the refusal names, and the list and totals stay as they
        // were.
        enterField(value_);
        return;
    }
    FillDebtList(std::get<DebtSearch::Rows>(found));
    UpdateDebtTotal();
    panel_->updateAmount();
}

void Tqiankuanjiezhang::FillDebtList(const QList<QStringList>& rows) {
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& cells : rows) {
        auto* item = new QTreeWidgetItem(cells);
        // User-checkable: the list ticks a row whose box is clicked (TickList::Click::Box).
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setSizeHint(0, QSize(0, kRowHeight));
        items << item;
    }
    list_->addTopLevelItems(items);
    // Ticking comes after all rows are added so the stored choice covers every row; refreshing the
    // totals is left to the caller.
    ticks_->setAllTicked(context_.settings.flag(kSelectAllKey));
}

void Tqiankuanjiezhang::ticksChanged() {
    UpdateDebtTotal();
    panel_->updateAmount();
}

QList<DebtPayment::Item> Tqiankuanjiezhang::tickedUnpaid() const {
    QList<DebtPayment::Item> items;
    // Ticked rows whose 付款情况 is not 未付款 are skipped, so they add nothing to the total or to the
    // payment.
    for (int r : ticks_->tickedRows()) {
        const QTreeWidgetItem* row = list_->topLevelItem(r);
        if (row->text(DebtSearch::kPaid) != kUnpaid) continue;
        items << DebtPayment::Item{row->text(DebtSearch::kId).trimmed(),
                                   DecimalText::parse(row->text(DebtSearch::kTotal)).value_or(0)};
    }
    return items;
}

void Tqiankuanjiezhang::UpdateDebtTotal() {
    double total = 0;
    for (const DebtPayment::Item& item : tickedUnpaid()) total += item.total;
    // The sum covers only tickedUnpaid(), the same items the panel's amount reads; with nothing
    // ticked, Label3 shows the formatted 0.
    total_->setText(DecimalText::format(DecimalText::round6(total)));
}
