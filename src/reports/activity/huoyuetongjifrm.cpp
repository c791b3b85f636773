/*
 * Lays out the active-customer dialog: a date range and a threshold on the left, the result grid
 * on the right, and the count, export and quit buttons. Each opening by the program resets the
 * range to today, clears the threshold and focuses the start date, while a restore keeps
 * everything. count() normalises the threshold, asks ActiveCustomers for the statement and hands
 * it to the grid, or reports the bad amount and returns to the field. The threshold's key filter
 * keeps its text to number characters and sends Enter on to the count button, where the Enter
 * focus chain ends.
 */
#include "reports/activity/huoyuetongjifrm.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "reports/activity/activecustomers.h"
#include "shell/common/context.h"

Thuoyuetongji::Thuoyuetongji(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("huoyuetongji"));
    setWindowTitle(QStringLiteral("活跃客户统计"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* dateBox = new QGroupBox(QStringLiteral("收件日期"), this);
    DateRangeFields::Setup range;
    // No all-dates choice: the range always has two dates.
    range.allDatesText.clear();
    range.arrangement = DateRangeFields::Arrangement::Column;
    dates_ = new DateRangeFields(range, dateBox);
    (new QVBoxLayout(dateBox))->addWidget(dates_);

    auto* amountBox = new QGroupBox(QStringLiteral("消费总金额"), this);
    threshold_ = new QLineEdit(amountBox);
    threshold_->setObjectName(QStringLiteral("Edit1"));
    // Input method off, so only keys that pass the filter can type into the field.
    threshold_->setAttribute(Qt::WA_InputMethodEnabled, false);
    threshold_->installEventFilter(this);
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->addWidget(new QLabel(QStringLiteral("大于"), amountBox));
    amountRow->addWidget(threshold_, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), amountBox));

    countButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("统计"), this);
    auto* excel = formButton(QStringLiteral("BitBtn3"), QStringLiteral("导出到EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* listBox = new QGroupBox(QStringLiteral("活跃客户列表"), this);
    grid_ = new FooterGrid(context_.db, context_.prompt, ActiveCustomers::columns(), listBox);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setFooterYellow(true);
    grid_->setHint(QStringLiteral("单击列头可实现排序"));
    // The columns share the grid's width.
    grid_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    (new QVBoxLayout(listBox))->addWidget(grid_);

    auto* side = new QVBoxLayout;
    side->addWidget(dateBox);
    side->addWidget(amountBox);
    side->addWidget(countButton_);
    side->addWidget(excel);
    side->addWidget(quit);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(listBox, 1);
    resize(760, 480);

    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{QStringLiteral("活跃客户统计"), {}, true});

    auto* enter = new EnterFocusChain(this);
    // Enter walks the start date, the end date and the threshold in turn.
    enter->chain({dates_->fromPicker(), dates_->toPicker(), threshold_});
    // The threshold's own key filter moves on to the count button.
    enter->endOn(countButton_);

    connect(countButton_, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { count(); }));
    connect(excel, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));
    // Closing only hides the dialog, so it keeps its list for the next show.
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

Thuoyuetongji::~Thuoyuetongji() = default;

void Thuoyuetongji::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from minimised, keeps the dates, the threshold and the
    // list.
    if (!opensWindow(event)) return;
    dates_->reset(context_.clock.today(), false);
    threshold_->clear();
    dates_->fromPicker()->setFocus();
}

void Thuoyuetongji::count() {
    QString threshold = threshold_->text().trimmed();
    // An empty amount counts as 0. The trimmed text is written back, so the field shows what was
    // counted; "  12.5 " becomes "12.5".
    if (threshold.isEmpty()) threshold = QStringLiteral("0");
    threshold_->setText(threshold);
    const std::optional<SqlStatement> statement =
        ActiveCustomers::statement(dates_->from(), dates_->to(), threshold);
    if (!statement) {
        context_.prompt.message(QStringLiteral("提示"),
                                QStringLiteral("金额必须是一个数字，例如：1、23、34.8！"),
                                Prompt::Icon::Error);
        enterField(threshold_);
        return;
    }
    grid_->setStatement(statement->sql, statement->values, ActiveCustomers::defaultOrder());
}

void Thuoyuetongji::exportGrid() {
    exporter_->run([this] { return grid_->snapshot(); });
}

// The threshold takes digits, "-", "." and Backspace only (no pasting either);
// Enter moves on to the count button without pressing it.
bool Thuoyuetongji::eventFilter(QObject* watched, QEvent* event) {
    if (watched == threshold_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter only moves the focus; it is consumed so that it never reaches the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            countButton_->setFocus();
            return true;
        }
        // Moving about, deleting and leaving stay as in any edit.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape)
            return QDialog::eventFilter(watched, event);
        const QString text = key->text();
        // Keys with no text, such as the arrows, Home and End, pass through, and a key whose first
        // character is not allowed is dropped: "a" is swallowed, "7" is typed. "-" and "." are
        // taken anywhere in the text; a malformed number is caught by count(). Ctrl+V's text is a
        // control character, so pasting by key is dropped too.
        if (!text.isEmpty()) {
            const QChar c = text.at(0);
            const bool allowed = c == QLatin1Char('\b') || c == QLatin1Char('-') ||
                                 c == QLatin1Char('.') ||
                                 (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
            if (!allowed) return true;
        }
    }
    // Every other event, and every allowed key, goes on to the edit as usual.
    return QDialog::eventFilter(watched, event);
}
