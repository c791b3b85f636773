// The write-ahead log through a day of saves on the ten-year shop with the lists left
// open as a shop leaves them: the customer record query on a name fragment, the
// collection report for a year, the member file and the receiving desk's member search,
// each opened from the main window's menus and queried once. Then 1,000 saves as a day
// brings them (walk-in orders of one line, recharges, cash-book entries), the event loop
// coming round between them; along the way the desk is hidden as 退出 hides it, the
// record query is queried again and the collection report is closed. The case's time is
// the whole run of saves; the log's size (database.db-wal) is read at its end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/registergoodsforms.h"
#include "members/recharge/recharge.h"
#include "members/registermembersforms.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingsave.h"
#include "orders/registerordersforms.h"
#include "reports/cashbook/cashbook.h"
#include "reports/registerreportsforms.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "shell/settings/cardrules.h"
#include "shell/settings/ticketsettings.h"
#include "shopcopy.h"

namespace {

const char* const kDay = "a day's 1000 saves with the lists left open, ten-year shop";
constexpr int kSaves = 1000;

template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(std::string("no ") + name);
    return found;
}

void settle() { QApplication::processEvents(); }

QWidget* open(TMAIN& main, const char* item, const char* window) {
    main.pressItem(QString::fromLatin1(item));
    settle();
    auto* opened = main.findChild<QWidget*>(QString::fromLatin1(window));
    if (!opened) throw std::runtime_error(std::string("no window ") + window);
    return opened;
}

double logMb(const QString& database) {
    return double(QFileInfo(database + QStringLiteral("-wal")).size()) / (1024.0 * 1024.0);
}

// One save of the day's mix: six walk-in orders of one line, two recharges and two
// cash-book entries in every ten.
struct Member {
    QString card;
    QString type;
    QString discount;
};

bool save(Context& context, ReceivingDesk& desk, const Member& member, int n) {
    switch (n % 10) {
        case 3:
        case 7: {
            RechargeEntry entry;
            entry.date = context.clock.today();
            entry.card = member.card;
            entry.type = member.type;
            entry.discount = member.discount;
            entry.amount = QStringLiteral("100");
            entry.received = QStringLiteral("100");
            entry.typeChanged = false;
            entry.discountChanged = false;
            return Recharge(context).save(entry).outcome.done();
        }
        case 5:
        case 9: {
            const CashBookEntry entry{n % 20 == 5,
                                      QStringLiteral("12.5"),
                                      QStringLiteral("张三"),
                                      {},
                                      QStringLiteral("日用品")};
            return CashBook(context).save(entry).outcome.done();
        }
        default: {
            desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
            desk.customer().walkInName = QStringLiteral("王秀兰");
            desk.customer().walkInPhone =
                QStringLiteral("1390000%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
            desk.entry().service = QStringLiteral("干洗");
            desk.entry().item = QStringLiteral("西服");
            desk.entry().price = QStringLiteral("20");
            desk.entry().quantity = QStringLiteral("1");
            desk.entry().discount = QStringLiteral("10");
            desk.addLine();
            return ReceivingSave(context, desk).run().outcome.done();
        }
    }
}

void day(benchmark::State& state) {
    try {
        ShopCopy copy(BenchTable::tenYearShop());
        BenchShop shop(copy.folder());
        Context& context = shop.context();
        context.settings.setText(CardRules::kPasswordRequired, QStringLiteral("否"));
        context.settings.setText(TicketSettings::kCamera, QStringLiteral("否"));
        // Every ticket and voucher is declined.
        shop.prompt().ok = false;
        Member member;
        {
            // Read and finished: a statement left on its row would hold its read all day.
            QSqlQuery newest =
                context.db.exec(QStringLiteral("SELECT \"会员卡号\", \"会员类型\", \"折扣\" FROM "
                                               "\"会员信息\" ORDER BY \"id\" DESC LIMIT 1"));
            if (newest.next())
                member = {newest.value(0).toString(), newest.value(1).toString(),
                          newest.value(2).toString()};
        }
        const QDate last = QDate::fromString(
            context.db.scalar(QStringLiteral("SELECT max(\"日期\") FROM \"收款记录\"")).toString(),
            QStringLiteral("yyyy-MM-dd"));
        if (member.card.isEmpty() || !last.isValid())
            throw std::runtime_error("the shop has no members");

        FormCatalog catalog;
        registerMembersForms(catalog);
        registerOrdersForms(catalog);
        registerGoodsForms(catalog);
        registerReportsForms(catalog);
        auto main = std::make_unique<TMAIN>(context, catalog);
        context.frame = main.get();
        catalog.createLongLived(context, main.get());
        for (int right = 1; right <= Session::kRightCount; ++right)
            context.session.setRight(right, true);
        main->applyRights(context.session);
        main->showMaximized();
        settle();

        QWidget* desk = open(*main, "N17", "shouyi");
        child<QLineEdit>(desk, "Edit8")->setText(QStringLiteral("138"));
        settle();
        QWidget* records = open(*main, "N23", "danlishi");
        child<QLineEdit>(records, "Edit3")->setText(QStringLiteral("秀兰"));
        settle();
        QWidget* report = open(*main, "N20", "baobiao");
        child<QDateEdit>(report, "DateTimePicker1")->setDate(last.addYears(-1).addDays(1));
        child<QDateEdit>(report, "DateTimePicker2")->setDate(last);
        child<QPushButton>(report, "BitBtn4")->click();
        settle();
        open(*main, "N14", "xinhuiyuan");

        ReceivingDesk saving(context);
        saving.reset();
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            for (int n = 0; n < kSaves; ++n) {
                if (!save(context, saving, member, n))
                    throw std::runtime_error("a save was refused: " +
                                             shop.prompt().last.toStdString());
                settle();
                if (n == kSaves / 4) desk->hide();
                if (n == kSaves / 2) child<QPushButton>(records, "BitBtn1")->click();
                if (n == 3 * kSaves / 4) report->close();
            }
            state.SetIterationTime(BenchTable::seconds(timer));
            state.counters["log_MB"] = logMb(copy.databaseFile());
        }
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
        context.frame = nullptr;
        main.reset();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark(kDay, day)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    BenchTable::setBudget(kDay, "report");
    BenchTable::setBudget(std::string(kDay) + " log size", "16 MB");
    return BenchTable::runAndPrint(argc, argv);
}
