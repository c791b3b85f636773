// The program as a shop starts it (the same start-up as laundryshop), with an operator
// scripted in: the administrator logs in through the login dialog and works through a
// day's round of windows from the main window's menus, leaving each open. After each
// step the program writes "round: step NAME" on its standard output and waits for a
// line on its standard input, so that bench_memory can read the running process from
// /proc while nothing moves; "round: done" ends the round and "round: error TEXT" says
// which window could not be worked. The round's choices come from the environment:
// LAUNDRYSHOP_ROUND_CARD (a busy member card), LAUNDRYSHOP_ROUND_NAME (a common name
// fragment) and LAUNDRYSHOP_ROUND_LAST_DAY (the last day of business, yyyy-MM-dd).
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/startup.h"
#include "platform/ui/radiogroup.h"

namespace {

struct Choices {
    QString card = qEnvironmentVariable("LAUNDRYSHOP_ROUND_CARD");
    QString nameFragment = qEnvironmentVariable("LAUNDRYSHOP_ROUND_NAME");
    QDate lastDay = QDate::fromString(qEnvironmentVariable("LAUNDRYSHOP_ROUND_LAST_DAY"),
                                      QStringLiteral("yyyy-MM-dd"));
};

[[noreturn]] void fail(const QString& what) {
    std::printf("round: error %s\n", what.toUtf8().constData());
    std::fflush(stdout);
    ::_exit(2);
}

// Lets the window system show and paint what the last step changed.
void settle(int ms = 200) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Says the step is done and waits until the benchmark has read the process.
void report(const char* step) {
    std::printf("round: step %s\n", step);
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) ::_exit(0);
}

template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) fail(window->objectName() + QStringLiteral(" has no ") + QLatin1String(name));
    return found;
}

QWidget* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("MAIN")) return top;
    return nullptr;
}

// Chooses a menu item of the main window as the operator does and returns the window
// it opened.
QWidget* open(QWidget* main, const char* item, const char* window) {
    child<QAction>(main, item)->trigger();
    settle();
    auto* opened = main->findChild<QWidget*>(QString::fromLatin1(window));
    if (!opened || !opened->isVisible()) fail(QStringLiteral("no window ") + window);
    return opened;
}

void press(QWidget* window, const char* button) {
    child<QAbstractButton>(window, button)->click();
    settle();
}

void enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &up);
    settle();
}

void collectionReport(QWidget* report, const QDate& from, const QDate& to) {
    child<QDateEdit>(report, "DateTimePicker1")->setDate(from);
    child<QDateEdit>(report, "DateTimePicker2")->setDate(to);
    press(report, "BitBtn4");
}

void dayRound(QWidget* main, const Choices& choices) {
    QWidget* desk = open(main, "N17", "shouyi");
    enter(child<QLineEdit>(desk, "Edit1"), choices.card);
    report("收件");

    QWidget* returns = open(main, "N18", "quyi");
    child<RadioGroup>(returns, "RzRadioGroup1")->setItemIndex(1);
    child<QLineEdit>(returns, "Edit1")->setText(choices.card);
    press(returns, "BitBtn2");
    press(returns, "BitBtn9");
    if (const auto* list = returns->findChild<QTreeWidget*>();
        !list || list->topLevelItemCount() == 0)
        fail(QStringLiteral("the return desk lists no unpaid item"));
    report("付件");

    open(main, "N14", "xinhuiyuan");
    report("会员档案管理");

    QWidget* overview = open(main, "N28", "yewuyilan");
    press(overview, "BitBtn1");
    report("业务一览");

    QWidget* records = open(main, "N23", "danlishi");
    child<QCheckBox>(records, "CheckBox1")->setChecked(true);
    child<QLineEdit>(records, "Edit3")->setText(choices.nameFragment);
    press(records, "BitBtn1");
    report("顾客收/付件消费记录查询");

    QWidget* collection = open(main, "N20", "baobiao");
    const QDate last = choices.lastDay;
    collectionReport(collection, QDate(last.year(), last.month(), 1), last);
    report("收款报表, one month");
    collectionReport(collection, last.addYears(-1).addDays(1), last);
    report("收款报表, one year");

    // The unpaid statistics open as a modal window over the report; read while they
    // show every unpaid item of all dates, then closed as the operator does.
    QTimer::singleShot(0, main, [] {
        auto* unpaid = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!unpaid || unpaid->objectName() != QLatin1String("weifutongji"))
            fail(QStringLiteral("no unpaid statistics"));
        settle();
        report("未付款统计");
        unpaid->close();
    });
    child<QAbstractButton>(collection, "BitBtn5")->click();
    settle();

    std::printf("round: done\n");
    std::fflush(stdout);
    char line[16];
    (void)std::fgets(line, sizeof line, stdin);
    ::_exit(0);
}

// Logs in at the login dialog's first show and starts the round once the main window
// is up with no dialog over it.
class Operator : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!loggedIn_ && event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("loginform")) {
            loggedIn_ = true;
            auto* login = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, login] { logIn(login); });
        } else if (auto* box = qobject_cast<QMessageBox*>(watched);
                   box && event->type() == QEvent::Show) {
            // A note with one button (a member's debt) is read and closed, as the
            // operator does; a question the round does not expect ends it.
            if (box->buttons().size() != 1)
                fail(QStringLiteral("a question came up: ") + box->text());
            std::fprintf(stderr, "round: noted %s\n", box->text().toUtf8().constData());
            QTimer::singleShot(100, box, [box] { box->buttons().first()->click(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void logIn(QWidget* login) {
        settle();
        report("start-up, login shown");
        child<QAbstractButton>(login, "button1")->click();
        // The login returns to the program's own start first; the round begins from
        // the event loop once the main window stands alone.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            QWidget* main = mainWindow();
            if (++polls_ > 400) fail(QStringLiteral("no main window after the login"));
            if (!main || !main->isVisible() || QApplication::activeModalWidget()) return;
            poll->stop();
            settle();
            report("logged in");
            dayRound(main, Choices());
        });
        poll->start(50);
    }

    bool loggedIn_ = false;
    int polls_ = 0;
};

void installOperator() { qApp->installEventFilter(new Operator(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installOperator)

int main(int argc, char** argv) { return Startup::run(argc, argv); }
