// The program's peak memory on the ten-year shop over a working day's round of
// windows, opened from the main window's menus and all left open as the operator
// leaves them: the receiving desk with a
// member's card entered, the return desk with an exact search by a busy card and
// "显示全部未付物品", the member file, the business overview, the customer record query
// with a common name fragment, the collection report for a month and for a year, and
// the unpaid statistics. The peak is the resident set's high-water mark, counted from
// just before the first window opens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/registergoodsforms.h"
#include "members/registermembersforms.h"
#include "orders/registerordersforms.h"
#include "platform/ui/radiogroup.h"
#include "reports/registerreportsforms.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "shopcopy.h"

namespace {

const char* const kRound = "a day's round of windows, ten-year shop";

// The resident set's high-water mark in MB (VmHWM).
double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Starts the high-water mark again from what is resident now.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(std::string("no ") + name);
    return found;
}

void settle() { QApplication::processEvents(); }

struct Picks {
    QString busyCard;
    QString nameFragment;
    QDate lastDay;
};

Picks pick(Connection& db) {
    Picks p;
    p.busyCard =
        db.scalar(QStringLiteral("SELECT \"会员卡号\" FROM \"收衣明细\" WHERE \"id\" > (SELECT "
                                 "max(\"id\") - 20000 FROM \"收衣明细\") AND \"会员卡号\" <> '' "
                                 "GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    p.nameFragment =
        db.scalar(QStringLiteral("SELECT substr(\"顾客姓名\", 1, 1) FROM \"收衣明细\" WHERE "
                                 "\"id\" > (SELECT max(\"id\") - 20000 FROM \"收衣明细\") "
                                 "GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    p.lastDay = QDate::fromString(
        db.scalar(QStringLiteral("SELECT max(\"收衣日期\") FROM \"收衣明细\"")).toString(),
        QStringLiteral("yyyy-MM-dd"));
    if (p.busyCard.isEmpty() || p.nameFragment.isEmpty() || !p.lastDay.isValid())
        throw std::runtime_error("the shop has no items to pick from");
    return p;
}

// Presses a menu item of the main window and returns the window it opened.
QWidget* open(TMAIN& main, const char* item, const char* window) {
    main.pressItem(QString::fromLatin1(item));
    settle();
    auto* opened = main.findChild<QWidget*>(QString::fromLatin1(window));
    if (!opened) throw std::runtime_error(std::string("no window ") + window);
    return opened;
}

void collectionReport(QWidget* report, const QDate& from, const QDate& to) {
    child<QDateEdit>(report, "DateTimePicker1")->setDate(from);
    child<QDateEdit>(report, "DateTimePicker2")->setDate(to);
    child<QPushButton>(report, "BitBtn4")->click();
    settle();
}

void dayRound(benchmark::State& state) {
    try {
        ShopCopy copy(BenchTable::tenYearShop());
        BenchShop shop(copy.folder());
        Context& context = shop.context();
        const Picks picks = pick(context.db);
        FormCatalog catalog;
        registerMembersForms(catalog);
        registerOrdersForms(catalog);
        registerGoodsForms(catalog);
        registerReportsForms(catalog);
        for (auto _ : state) {
            resetPeak();
            QElapsedTimer timer;
            timer.start();
            // The program's frame, shown full screen, with the operator logged in.
            auto main = std::make_unique<TMAIN>(context, catalog);
            context.frame = main.get();
            catalog.createLongLived(context, main.get());
            for (int right = 1; right <= Session::kRightCount; ++right)
                context.session.setRight(right, true);
            main->applyRights(context.session);
            main->showMaximized();
            settle();

            QWidget* desk = open(*main, "N17", "shouyi");
            auto* card = child<QLineEdit>(desk, "Edit1");
            card->setText(picks.busyCard);
            QTest::keyClick(card, Qt::Key_Return);
            settle();

            QWidget* returns = open(*main, "N18", "quyi");
            child<RadioGroup>(returns, "RzRadioGroup1")->setItemIndex(1);
            child<QLineEdit>(returns, "Edit1")->setText(picks.busyCard);
            child<QPushButton>(returns, "BitBtn2")->click();
            settle();
            child<QPushButton>(returns, "BitBtn9")->click();
            settle();
            if (const auto* list = returns->findChild<QTreeWidget*>();
                !list || list->topLevelItemCount() == 0)
                throw std::runtime_error("the return desk lists no unpaid item");

            open(*main, "N14", "xinhuiyuan");

            QWidget* overview = open(*main, "N28", "yewuyilan");
            child<QPushButton>(overview, "BitBtn1")->click();
            settle();

            QWidget* records = open(*main, "N23", "danlishi");
            child<QCheckBox>(records, "CheckBox1")->setChecked(true);
            child<QLineEdit>(records, "Edit3")->setText(picks.nameFragment);
            child<QPushButton>(records, "BitBtn1")->click();
            settle();

            QWidget* report = open(*main, "N20", "baobiao");
            const QDate last = picks.lastDay;
            collectionReport(report, QDate(last.year(), last.month(), 1), last);
            collectionReport(report, last.addYears(-1).addDays(1), last);

            // Its button opens the statistics as a modal window; shown here without
            // waiting for the operator, they query every unpaid item of all dates.
            catalog.instance(QStringLiteral("weifutongji"))->show();
            settle();

            state.SetIterationTime(BenchTable::seconds(timer));
            state.counters["peak_MB"] = peakMb();
            for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
            context.frame = nullptr;
            main.reset();
            settle();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark(kRound, dayRound)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(BenchTable::repetitions(1));
    BenchTable::setBudget(kRound, "report");
    BenchTable::setBudget(std::string(kRound) + " peak memory", "120 MB");
    return BenchTable::runAndPrint(argc, argv);
}
