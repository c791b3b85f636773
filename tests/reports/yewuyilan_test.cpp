/*
 * Drives the Tyewuyilan window over the OverviewShop rows. It has five tabs (received items,
 * returned items, new-card credits, old-card credits and goods sales), each a FooterGrid whose row
 * ids and footer the Shown helper flattens for comparison. The query button applies the payment
 * radio, the trimmed item name and the date range to the two item tabs, while the credit and sales
 * tabs follow the dates alone. The show-all button drops range and filters for one listing. Most
 * tests edit items through FakeEditor; the catalog tests run the registered wanshan dialog through
 * ModalScript. Desktop opens, file dialogs and message boxes are recorded by the shop and read
 * back.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "reports/overview/overviewrows.h"
#include "reports/overview/yewuyilanfrm.h"
#include "reports/records/iteminfoeditor.h"
#include "reports/registerreportsforms.h"
#include "shell/common/formcatalog.h"
#include "support/modalscript.h"
#include "support/tempshop.h"

namespace {

using Tab = OverviewRows::Tab;

// Ten received items, six card credits and three goods sales, made by hand around
// March 2024:
//
//  id order item  pcs total received   taken returned   payment  cancelled  photo
//   1  100  西服   1   30  2024-03-02  no               未付款   否         Q1 (a picture)
//   2  100  衬衫   2   16  2024-03-02  no               已付款   否
//   3  101  大衣   1   50  2024-03-10  yes   2024-03-12 已付款   否         Q3 (a picture)
//   4  102  西服   1   20  2024-03-15  yes   2024-03-20 未付款   否
//   5  103  西服   1   40  2024-03-05  no               已付款   是
//   6  104  大衣   1   60  2024-03-20  yes   2024-03-22 已付款   是
//   7  105  西服   1   25  2024-02-25  yes   2024-03-03 已付款   否
//   8  106  衬衫   3   30  2024-04-02  no               未付款   否
//   9  107  西服   1   12  2024-03-31  no               已付款   否
//  10  108  大衣   1   45  2024-01-05  yes   2024-01-08 已付款   否
//
//  credit card  date        amount received new card
//   1     K001  2024-03-02   200    200      yes
//   2     K002  2024-03-15   300    250      yes
//   3     K001  2024-03-10   100    100      no
//   4     K001  2024-03-12   -50    -50      no   (a goods return's refund, salesperson 无)
//   5     K003  2024-04-01   500    500      yes
//   6     K002  2024-02-28    80     80      no
//
//  sale date        pcs cost price net
//   1   2024-03-03   2   20   30   27
//   2   2024-03-25   1    3    5    5
//   3   2024-04-05   1   10   15   15
class OverviewShop : public TempShop {
  public:
    OverviewShop() {
        // The clock stands on the day items 1 and 2 were received. The form therefore opens on a
        // one-day range that lists exactly those two items and credit 1.
        clock.set(QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
        struct Item {
            int id, order;
            const char* name;
            double pieces, total;
            const char* received;
            bool taken;
            const char* returned;
            const char* payment;
            const char* cancelled;
            const char* photo;
        };
        const Item items[] = {
            {1, 100, "西服", 1, 30, "2024-03-02", false, "", "未付款", "否", "Q1"},
            {2, 100, "衬衫", 2, 16, "2024-03-02", false, "", "已付款", "否", ""},
            {3, 101, "大衣", 1, 50, "2024-03-10", true, "2024-03-12", "已付款", "否", "Q3"},
            {4, 102, "西服", 1, 20, "2024-03-15", true, "2024-03-20", "未付款", "否", ""},
            {5, 103, "西服", 1, 40, "2024-03-05", false, "", "已付款", "是", ""},
            {6, 104, "大衣", 1, 60, "2024-03-20", true, "2024-03-22", "已付款", "是", ""},
            {7, 105, "西服", 1, 25, "2024-02-25", true, "2024-03-03", "已付款", "否", ""},
            {8, 106, "衬衫", 3, 30, "2024-04-02", false, "", "未付款", "否", ""},
            {9, 107, "西服", 1, 12, "2024-03-31", false, "", "已付款", "否", ""},
            {10, 108, "大衣", 1, 45, "2024-01-05", true, "2024-01-08", "已付款", "否", ""},
        };
        for (const Item& i : items) {
            // An empty return text means the item is still in the shop; its 取衣日期 is then stored as
            // NULL, not as an empty string.
            const bool returned = *i.returned != '\0';
            // Customer, phone, brand, colour and remark carry stray spaces, so the edit tests can
            // tell trimmed values from stored ones. 价格 is the per-piece price, e.g. item 8's 30
            // over 3 pieces gives 10. 流水号 is the order number followed by "-1".
            write(
                QStringLiteral(
                    "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"顾客姓名\", "
                    "\"联系电话\", \"服装类型\", \"服务项目\", \"品牌\", \"服装颜色\", \"附件\", "
                    "\"备注\", \"数量\", \"价格\", \"总价格\", \"收衣日期\", \"收衣时间\", "
                    "\"取走\", \"取衣日期\", \"付款情况\", \"撤单标志\", \"照片\") VALUES (?, ?, "
                    "?, ' 张三 ', '13900000001 ', ?, '干洗', ' 七匹狼', '黑 ', '腰带', ' 袖口磨损 ', "
                    "?, ?, ?, ?, '09:00:00', ?, ?, ?, ?, ?)"),
                {i.id, i.order, QStringLiteral("%1-1").arg(i.order), QString::fromUtf8(i.name),
                 i.pieces, i.total / i.pieces, i.total, QString::fromUtf8(i.received),
                 i.taken ? 1 : 0, returned ? QVariant(QString::fromUtf8(i.returned)) : QVariant(),
                 QString::fromUtf8(i.payment), QString::fromUtf8(i.cancelled),
                 QString::fromUtf8(i.photo)});
        }
        struct Credit {
            int id;
            const char* card;
            const char* date;
            double amount, received;
            bool newCard;
        };
        const Credit credits[] = {
            {1, "K001", "2024-03-02", 200, 200, true},  {2, "K002", "2024-03-15", 300, 250, true},
            {3, "K001", "2024-03-10", 100, 100, false}, {4, "K001", "2024-03-12", -50, -50, false},
            {5, "K003", "2024-04-01", 500, 500, true},  {6, "K002", "2024-02-28", 80, 80, false},
        };
        // Every credit is handled by 0001 for salesperson 小王, except credit 4, the refund, whose
        // salesperson is 无 and whose remark is 销售退货.
        for (const Credit& c : credits)
            write(QStringLiteral("INSERT INTO \"充值记录\" (\"id\", \"会员卡号\", \"姓名\", "
                                 "\"日期\", \"时间\", \"充值金额\", \"实收金额\", \"经手人\", "
                                 "\"业务员\", \"备注\", \"新卡\") VALUES (?, ?, '会员', ?, "
                                 "'10:00:00', ?, ?, '0001', ?, ?, ?)"),
                  {c.id, QString::fromUtf8(c.card), QString::fromUtf8(c.date), c.amount, c.received,
                   c.id == 4 ? QStringLiteral("无") : QStringLiteral("小王"),
                   c.id == 4 ? QStringLiteral("销售退货") : QString(), c.newCard ? 1 : 0});
        struct Sale {
            int id;
            const char* date;
            double pieces, cost, price, net;
        };
        const Sale sales[] = {{1, "2024-03-03", 2, 20, 30, 27},
                              {2, "2024-03-25", 1, 3, 5, 5},
                              {3, "2024-04-05", 1, 10, 15, 15}};
        // 编号 is the id padded to ten digits with zeros, so sale 1 gets "0000000001". Every sale is
        // the same 洗衣液 paid in cash.
        for (const Sale& s : sales)
            write(
                QStringLiteral("INSERT INTO \"商品销售记录\" (\"id\", \"编号\", \"商品编号\", "
                               "\"商品名称\", \"数量\", \"总进价\", \"总售价\", \"折后金额\", "
                               "\"付款方式\", \"日期\", \"时间\") VALUES (?, ?, '6900', '洗衣液', "
                               "?, ?, ?, ?, '现金', ?, '11:00:00')"),
                {s.id, QStringLiteral("%1").arg(s.id, 10, 10, QLatin1Char('0')), s.pieces, s.cost,
                 s.price, s.net, QString::fromUtf8(s.date)});
        // Only Q1 and Q3, the photo folders of items 1 and 3, get a 1.jpg. Its bytes do not
        // matter; the tests only compare the path the form hands to the desktop.
        for (const char* photo : {"Q1", "Q3"}) {
            const QString folder = paths.photoFolder() + QLatin1Char('/') + QLatin1String(photo);
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/1.jpg"));
            file.open(QIODevice::WriteOnly);
            file.write("jpeg");
        }
    }
    // Full path of the 1.jpg written above for a given photo folder name.
    QString photo(const char* id) const {
        return paths.photoFolder() + QLatin1Char('/') + QLatin1String(id) +
               QStringLiteral("/1.jpg");
    }
};

// A tab as listed: the ids in order and the footer's texts left to right.
struct Shown {
    QList<int> ids;
    QStringList footer;
    // The defaulted equality and PrintTo let EXPECT_EQ compare and print a whole tab in one step.
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* os) {
    *os << "ids {";
    for (int id : shown.ids) *os << ' ' << id;
    *os << " } footer {" << shown.footer.join(QLatin1Char(' ')).toStdString() << " }";
}

Shown shown(const FooterGrid& grid, Tab tab) {
    Shown s;
    // Ids are read in the grid's current row order, so sorting the grid changes this list but not
    // the footer.
    for (int row = 0; row < grid.rowCount(); ++row)
        s.ids << grid.value(row, QStringLiteral("id")).toInt();
    // Footer cells are read for every column the tab defines and blank ones are dropped, leaving
    // only labels and sums, left to right.
    for (int i = 0; i < OverviewRows::columns(tab).size(); ++i)
        if (!grid.footerText(i).isEmpty()) s.footer << grid.footerText(i);
    return s;
}

template <typename T>
T* child(QWidget& form, const char* name) {
    // findChild searches the whole widget tree under form by object name, so controls inside pages
    // and dialogs are found too.
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    // A missing child is reported with its name, and the null pointer is still handed back to the
    // caller.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The footer of an item tab with no rows: its label and two zero sums.
const QStringList kNoItems = {"合计数量/价格", "0", "0"};

// The dialog and the save as the overview sees them: the row is read as the real editor
// reads it, the answer is set beforehand, the save writes the row as the real one does.
class FakeEditor : public ItemInfoEditor {
  public:
    explicit FakeEditor(TempShop& shop) : shop_(shop) {}
    std::optional<Item> load(qint64 id) override {
        // Reads the row through the real ItemInfoEdit. The shown values arrive trimmed even though
        // the rows hold padded text. An id that no longer loads gives nullopt.
        const std::optional<ItemInfoRow> row = ItemInfoEdit(*shop_.context).load(id);
        if (!row) return std::nullopt;
        return Item{row->item, row->service, row->info};
    }
    // Records what the dialog would show and returns the preset answer; an empty answer stands for
    // the dialog being left without saving.
    std::optional<ItemInfo> edit(const Item& item) override {
        shownItems << item;
        return answer;
    }
    // Writes the six fields exactly as given and reports success, so any trimming seen in the
    // stored row happened before save was called.
    bool save(qint64 id, const ItemInfo& info) override {
        saved << id;
        shop_.write(QStringLiteral("UPDATE \"收衣明细\" SET \"服装颜色\" = ?, \"品牌\" = ?, "
                                   "\"附件\" = ?, \"备注\" = ?, \"顾客姓名\" = ?, \"联系电话\" = ? "
                                   "WHERE \"id\" = ?"),
                    {info.colour, info.brand, info.accessories, info.remarks, info.customerName,
                     info.phone, id});
        return true;
    }
    std::optional<ItemInfo> answer;
    QList<Item> shownItems;
    QList<qint64> saved;

  private:
    TempShop& shop_;
};

class Overview : public ::testing::Test {
  protected:
    std::unique_ptr<Tyewuyilan> open() {
        // The form gets the fake editor, so edits started by N10 or BitBtn4 go through it.
        auto form = std::make_unique<Tyewuyilan>(*shop.context, &editor);
        form->show();
        return form;
    }
    // Payment 0 lists all items, 1 unpaid and 2 paid, as the cases below bear out. The default
    // dates span the month most rows fall in.
    void query(Tyewuyilan& form, int payment, const QString& itemName,
               const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2024, 3, 31)) {
        child<RadioGroup>(form, "RadioGroup1")->button(payment)->click();
        child<QComboBox>(form, "ComboBox1")->setEditText(itemName);
        child<QDateEdit>(form, "DateTimePicker1")->setDate(from);
        child<QDateEdit>(form, "DateTimePicker2")->setDate(to);
        child<QPushButton>(form, "BitBtn1")->click();
    }
    Shown tab(Tyewuyilan& form, Tab t) { return shown(*form.grid(t), t); }
    // The three tabs no filter touches, for March.
    void expectMarchCreditsAndSales(Tyewuyilan& form) {
        // Worked: new cards 1 and 2 charge 200 + 300 = 500 and take 200 + 250 = 450. Old cards 3
        // and 4 net 100 − 50 = 50. Sales 1 and 2 give 3 pieces, cost 23, price 35 and net 32.
        // Credit 6 and sale 3 lie outside the range.
        EXPECT_EQ(tab(form, Tab::NewCards),
                  (Shown{{1, 2}, {"合计次数", "2", "合计金额", "500", "450"}}));
        EXPECT_EQ(tab(form, Tab::OldCards),
                  (Shown{{3, 4}, {"合计次数", "2", "合计金额", "50", "50"}}));
        EXPECT_EQ(tab(form, Tab::GoodsSales), (Shown{{1, 2}, {"合计", "3", "23", "35", "32"}}));
    }
    OverviewShop shop;
    // Declared after shop, so the reference FakeEditor keeps is to a shop that is already built.
    FakeEditor editor{shop};
};

}  // namespace

TEST_F(Overview, OpensOnTodayWithTheFirstTabAndEveryItemName) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("业务一览"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Both dates open on the clock's day, not on a stored range.
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker1")->date(), QDate(2024, 3, 2));
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker2")->date(), QDate(2024, 3, 2));
    EXPECT_EQ(child<RadioGroup>(*form, "RadioGroup1")->itemIndex(), 0);
    auto* names = child<QComboBox>(*form, "ComboBox1");
    QStringList listed;
    for (int i = 0; i < names->count(); ++i) listed << names->itemText(i);
    // The all-names entry comes first, followed by the distinct item names of the table in
    // code-point order.
    EXPECT_EQ(listed, (QStringList{"全部物品名称", "大衣", "衬衫", "西服"}));
    EXPECT_EQ(names->currentIndex(), 0);

    auto* pages = child<QTabWidget>(*form, "PageControl1");
    ASSERT_EQ(pages->count(), 5);
    // The fourth page is TabSheet5 and the fifth TabSheet4, with grids to match, so pages are
    // identified by name and never by position.
    const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet5", "TabSheet4"};
    const char* const titles[] = {"收件", "付件", "新卡充值", "旧卡充值", "商品销售"};
    const char* const grids[] = {"DBGridEh1", "DBGridEh2", "DBGridEh3", "DBGridEh5", "DBGridEh4"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QLatin1String(sheets[i]));
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(titles[i]));
        EXPECT_NE(pages->widget(i)->findChild<FooterGrid*>(QLatin1String(grids[i])), nullptr);
    }
    EXPECT_EQ(pages->currentIndex(), 0);

    // The opening day lists items 1 and 2: 1 + 2 = 3 pieces and 30 + 16 = 46.
    EXPECT_EQ(tab(*form, Tab::Received), (Shown{{1, 2}, {"合计数量/价格", "3", "46"}}));
    EXPECT_EQ(tab(*form, Tab::Returned), (Shown{{}, kNoItems}));
    EXPECT_EQ(tab(*form, Tab::NewCards), (Shown{{1}, {"合计次数", "1", "合计金额", "200", "200"}}));
    EXPECT_EQ(tab(*form, Tab::OldCards), (Shown{{}, {"合计次数", "0", "合计金额", "0", "0"}}));
    EXPECT_EQ(tab(*form, Tab::GoodsSales), (Shown{{}, {"合计", "0", "0", "0", "0"}}));
    EXPECT_FALSE(form->grid(Tab::GoodsSales)->isColumnVisible(QStringLiteral("付款方式")));
    EXPECT_EQ(form->grid(Tab::Received)->hint(),
              QStringLiteral("鼠标双击查看照片！字体为红色表明是未付款！"));
    EXPECT_EQ(form->grid(Tab::GoodsSales)->hint(), QStringLiteral("双击表格可导出到EXCEL"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(Overview, FiltersNarrowTheItemTabsOnlyByTrimmedExactName) {
    struct Case {
        int payment;
        const char* itemName;
        Shown received;
        Shown returned;
    };
    // Traced for all payments and all names. Received lists 1, 2 and 9, because item 5 is
    // cancelled and item 8 lies outside the range: 4 pieces and 58. Returned lists 7, 3 and 4: 3
    // pieces and 95. Item 7 counts because it came back within the range although it was received
    // before it; cancelled item 6 stays out. "西" finds nothing, so names match whole after
    // trimming.
    const Case cases[] = {
        {0,
         "全部物品名称",
         {{1, 2, 9}, {"合计数量/价格", "4", "58"}},
         {{7, 3, 4}, {"合计数量/价格", "3", "95"}}},
        {0,
         "  全部物品名称 ",
         {{1, 2, 9}, {"合计数量/价格", "4", "58"}},
         {{7, 3, 4}, {"合计数量/价格", "3", "95"}}},
        {1,
         "全部物品名称",
         {{1}, {"合计数量/价格", "1", "30"}},
         {{4}, {"合计数量/价格", "1", "20"}}},
        {2,
         "全部物品名称",
         {{2, 9}, {"合计数量/价格", "3", "28"}},
         {{7, 3}, {"合计数量/价格", "2", "75"}}},
        {0,
         " 西服 ",
         {{1, 9}, {"合计数量/价格", "2", "42"}},
         {{7, 4}, {"合计数量/价格", "2", "45"}}},
        {1, "西服", {{1}, {"合计数量/价格", "1", "30"}}, {{4}, {"合计数量/价格", "1", "20"}}},
        {0, "西", {{}, kNoItems}, {{}, kNoItems}},
        {0, "夹克", {{}, kNoItems}, {{}, kNoItems}},
        {0, "O'Neil", {{}, kNoItems}, {{}, kNoItems}},
    };
    auto form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemName);
        // Both traces are needed to name the case, because two cases share an item name.
        SCOPED_TRACE(c.payment);
        query(*form, c.payment, QString::fromUtf8(c.itemName));
        EXPECT_EQ(tab(*form, Tab::Received), c.received);
        EXPECT_EQ(tab(*form, Tab::Returned), c.returned);
        // The credit and sales tabs must stay the same whatever payment or name is chosen.
        expectMarchCreditsAndSales(*form);
    }
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(Overview, ShowAllDropsRangeAndFiltersUntilTheNextQuery) {
    auto form = open();
    query(*form, 1, QStringLiteral("西服"));
    // Show-all, traced. Received lists the uncancelled items still in the shop, 1, 2, 9 and 8: 7
    // pieces and 30 + 16 + 12 + 30 = 88. Returned lists 10, 7, 3 and 4: 45 + 25 + 50 + 20 = 140.
    // New cards charge 1000 and take 950. Old cards net 80 + 100 − 50 = 130.
    child<QPushButton>(*form, "BitBtn2")->click();
    EXPECT_EQ(tab(*form, Tab::Received), (Shown{{1, 2, 9, 8}, {"合计数量/价格", "7", "88"}}));
    EXPECT_EQ(tab(*form, Tab::Returned), (Shown{{10, 7, 3, 4}, {"合计数量/价格", "4", "140"}}));
    EXPECT_EQ(tab(*form, Tab::NewCards),
              (Shown{{1, 2, 5}, {"合计次数", "3", "合计金额", "1000", "950"}}));
    EXPECT_EQ(tab(*form, Tab::OldCards),
              (Shown{{6, 3, 4}, {"合计次数", "3", "合计金额", "130", "130"}}));
    EXPECT_EQ(tab(*form, Tab::GoodsSales), (Shown{{1, 2, 3}, {"合计", "4", "33", "50", "47"}}));
    // The controls stay as they were, and the next query applies them again.
    EXPECT_EQ(child<RadioGroup>(*form, "RadioGroup1")->itemIndex(), 1);
    EXPECT_EQ(child<QComboBox>(*form, "ComboBox1")->currentText(), QStringLiteral("西服"));
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker1")->date(), QDate(2024, 3, 1));
    // Pressing the query button again reapplies unpaid, 西服 and the range, leaving just item 1 and
    // item 4.
    child<QPushButton>(*form, "BitBtn1")->click();
    EXPECT_EQ(tab(*form, Tab::Received).ids, QList<int>{1});
    EXPECT_EQ(tab(*form, Tab::Returned).ids, QList<int>{4});
    expectMarchCreditsAndSales(*form);
}

// Item 1 cancelled and item 2's price corrected elsewhere after the query: every tab
// keeps the rows and the footer it was queried with through a sort by each title and its
// export, and shows the change when it is queried again.
TEST_F(Overview, EachTabHoldsTheRowsOfItsQueryUntilTheNextQuery) {
    auto form = open();
    child<QPushButton>(*form, "BitBtn2")->click();
    QList<Shown> queried;
    // The snapshots are kept in tabs() order, so index i below pairs each grid with its own
    // snapshot.
    for (Tab t : OverviewRows::tabs()) queried << tab(*form, t);
    // Both rows change straight in the table after the listing. A grid that re-read on sorting
    // would drop item 1 and turn the received footer from 7/88 into 6/1042.
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"撤单标志\" = '是' WHERE \"id\" = 1"));
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"总价格\" = 1000 WHERE \"id\" = 2"));

    for (qsizetype i = 0; i < OverviewRows::tabs().size(); ++i) {
        const Tab t = OverviewRows::tabs().at(i);
        FooterGrid* grid = form->grid(t);
        QList<int> ids = queried.at(i).ids;
        // Sorting reorders rows, so both id lists are sorted before they are compared.
        std::sort(ids.begin(), ids.end());
        for (int column = 0; column < OverviewRows::columns(t).size(); ++column) {
            // Only visible columns are sorted, the ones a user could click.
            if (!grid->isColumnVisible(OverviewRows::columns(t).at(column).field)) continue;
            grid->sortByColumn(column);
            Shown now = tab(*form, t);
            std::sort(now.ids.begin(), now.ids.end());
            EXPECT_EQ(now, (Shown{ids, queried.at(i).footer})) << i << ' ' << column;
            // The snapshot must also keep the row count, so a sort neither adds nor loses rows.
            EXPECT_EQ(grid->snapshot().rows.size(), ids.size());
        }
    }
    child<QPushButton>(*form, "BitBtn2")->click();
    // A fresh show-all reads the table again, so the received tab now differs from its stored
    // snapshot.
    EXPECT_NE(tab(*form, Tab::Received), queried.at(0));
}

TEST_F(Overview, ItemEditSwitchesToReceivedAndWritesThatOneRowTrimmed) {
    auto form = open();
    query(*form, 0, QStringLiteral("全部物品名称"));
    auto* pages = child<QTabWidget>(*form, "PageControl1");
    FooterGrid* items = form->grid(Tab::Received);
    // Makes item 2 the current row of the received grid; the edit works on the current row.
    ASSERT_TRUE(items->locate(QStringLiteral("id"), 2));
    const int row = items->currentRow();
    // Another page is current when N10 fires, so the edit has to bring the received page forward
    // on its own.
    pages->setCurrentIndex(3);
    // Padded answers, with the brand left empty on purpose.
    editor.answer = ItemInfo{" 红 ", "", " 拉链 ", " 领口污渍", " 李四 ", " 13800000002 "};
    child<QAction>(*form, "N10")->trigger();

    EXPECT_EQ(pages->currentIndex(), 0);
    ASSERT_EQ(editor.shownItems.size(), 1);
    EXPECT_EQ(editor.shownItems.at(0).itemName, QStringLiteral("衬衫"));
    EXPECT_EQ(editor.shownItems.at(0).service, QStringLiteral("干洗"));
    EXPECT_EQ(editor.shownItems.at(0).info,
              (ItemInfo{"黑", "七匹狼", "腰带", "袖口磨损", "张三", "13900000001"}));
    // Only row 2 is saved, although items 1 and 2 share receipt 100.
    EXPECT_EQ(editor.saved, QList<qint64>{2});
    auto stored = [this](int id) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"服装颜色\", \"品牌\", \"附件\", \"备注\", \"顾客姓名\", "
                           "\"联系电话\" FROM \"收衣明细\" WHERE \"id\" = %1")
                .arg(id));
        q.next();
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    };
    // Stored values come back trimmed, and the empty brand is written as empty.
    EXPECT_EQ(stored(2), (QStringList{"红", "", "拉链", "领口污渍", "李四", "13800000002"}));
    // The other item of the same receipt keeps the old customer.
    EXPECT_EQ(stored(1),
              (QStringList{"黑 ", " 七匹狼", "腰带", " 袖口磨损 ", " 张三 ", "13900000001 "}));
    // The row shows the new values where it stood.
    EXPECT_EQ(items->currentRow(), row);
    EXPECT_EQ(items->value(row, QStringLiteral("id")).toInt(), 2);
    EXPECT_EQ(items->value(row, QStringLiteral("顾客姓名")).toString(), QStringLiteral("李四"));
    EXPECT_EQ(items->value(row, QStringLiteral("服装颜色")).toString(), QStringLiteral("红"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(Overview, ItemEditLeftWithoutSavingOrOnAnEmptyTabWritesNothing) {
    auto form = open();
    // An empty answer stands for the dialog being left without saving.
    editor.answer.reset();
    // BitBtn4 starts the same edit as N10 on the received grid's current row.
    child<QPushButton>(*form, "BitBtn4")->click();
    EXPECT_EQ(editor.shownItems.size(), 1);
    EXPECT_TRUE(editor.saved.isEmpty());
    // All ten rows still hold the padded ' 张三 ', so nothing was written, trimmed or otherwise.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" WHERE "
                                         "\"顾客姓名\" = ' 张三 '"))
                  .toInt(),
              10);

    // 夹克 lists no items, so there is no current row. Even a saving answer then reaches neither
    // edit nor save, and no message box shows.
    query(*form, 0, QStringLiteral("夹克"));
    editor.answer = ItemInfo{};
    child<QPushButton>(*form, "BitBtn4")->click();
    EXPECT_EQ(editor.shownItems.size(), 1);
    EXPECT_TRUE(editor.saved.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(Overview, ContextMenusHoldTheirItemsAndTheTabStripOffersTheOldCardsExport) {
    auto form = open();
    auto texts = [&form](const char* menu) {
        QStringList items;
        for (QAction* action : child<QMenu>(*form, menu)->actions())
            items << (action->isSeparator()
                          ? QStringLiteral("-")
                          : action->objectName() + QLatin1Char(' ') + action->text());
        return items;
    };
    // A separator reads as "-" and any other action as its object name and text, so this checks
    // both the names the tests trigger and the captions.
    EXPECT_EQ(texts("PopupMenu1"), (QStringList{"EXCEL1 导出到EXCEL", "-", "N8 查看照片", "-",
                                                "N10 完善/修改收件物品(顾客)信息"}));
    EXPECT_EQ(texts("PopupMenu2"), (QStringList{"MenuItem1 导出到EXCEL", "-", "N7 查看照片"}));
    EXPECT_EQ(texts("PopupMenu3"), QStringList{"EXCEL2 导出到EXCEL"});
    EXPECT_EQ(texts("PopupMenu4"), QStringList{"EXCEL3 导出到EXCEL"});
    EXPECT_EQ(texts("PopupMenu5"), QStringList{"MenuItem2 导出到EXCEL"});

    QTabBar* strip = child<QTabWidget>(*form, "PageControl1")->tabBar();
    EXPECT_EQ(strip->contextMenuPolicy(), Qt::CustomContextMenu);
    // The tab strip's custom menu request shows PopupMenu5, the old-card export menu. It is closed
    // so no popup outlives the test.
    emit strip->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(child<QMenu>(*form, "PopupMenu5")->isVisible());
    child<QMenu>(*form, "PopupMenu5")->close();
}

TEST_F(Overview, PhotosComeFromTheGridAskedAndUnpaidRowsAreRed) {
    auto form = open();
    query(*form, 0, QStringLiteral("全部物品名称"));
    FooterGrid* received = form->grid(Tab::Received);
    FooterGrid* returned = form->grid(Tab::Returned);
    ASSERT_TRUE(received->locate(QStringLiteral("id"), 1));
    ASSERT_TRUE(returned->locate(QStringLiteral("id"), 3));
    // A double-click on the returned grid opens the photo of its current row, item 3's Q3.
    emit returned->rowActivated();
    EXPECT_EQ(shop.desktop.opened, QStringList{shop.photo("Q3")});
    // N8 reads the received grid's current row, whichever grid was activated last, and so gives
    // item 1's Q1. N7 below does the same for the returned grid.
    child<QAction>(*form, "N8")->trigger();
    EXPECT_EQ(shop.desktop.opened.last(), shop.photo("Q1"));
    emit received->rowActivated();
    child<QAction>(*form, "N7")->trigger();
    EXPECT_EQ(shop.desktop.opened, (QStringList{shop.photo("Q3"), shop.photo("Q1"),
                                                shop.photo("Q1"), shop.photo("Q3")}));
    // No current row: nothing.
    query(*form, 0, QStringLiteral("夹克"));
    // With 夹克 both item grids are empty, so neither action opens anything and the count stays at
    // four.
    child<QAction>(*form, "N8")->trigger();
    child<QAction>(*form, "N7")->trigger();
    EXPECT_EQ(shop.desktop.opened.size(), 4);

    query(*form, 0, QStringLiteral("全部物品名称"));
    for (Tab t : {Tab::Received, Tab::Returned}) {
        FooterGrid* grid = form->grid(t);
        for (int row = 0; row < grid->rowCount(); ++row) {
            const bool unpaid =
                grid->value(row, QStringLiteral("付款情况")).toString() == QStringLiteral("未付款");
            // Column 3 has a foreground brush only on rows whose 付款情况 is 未付款, and that brush is
            // pure red; other rows carry no foreground value at all.
            const QVariant colour = grid->view()->model()->index(row, 3).data(Qt::ForegroundRole);
            EXPECT_EQ(colour.isValid(), unpaid) << row;
            if (unpaid) {
                EXPECT_EQ(colour.value<QBrush>().color(), QColor(255, 0, 0));
            }
        }
    }
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(Overview, ExportsAreTheAdministratorsWithTheirPresetNames) {
    auto form = open();
    const std::pair<const char*, const char*> exports[] = {
        {"EXCEL1", "收件业务一览"},     {"MenuItem1", "付件业务一览"},
        {"EXCEL2", "新卡充值业务一览"}, {"MenuItem2", "旧卡充值业务一览"},
        {"EXCEL3", "商品销售业务一览"},
    };
    for (const auto& [action, preset] : exports) {
        // Each file dialog is answered with a cancel, so only the preset name it opened with is
        // checked.
        shop.prompt.answerFileCancel();
        child<QAction>(*form, action)->trigger();
        ASSERT_FALSE(shop.prompt.fileDialogs.isEmpty()) << action;
        EXPECT_EQ(shop.prompt.fileDialogs.last().fileName, QString::fromUtf8(preset));
    }
    // A double-click on the goods sales exports them.
    shop.prompt.answerFileCancel();
    // A double-click on the goods grid is a sixth export path, with the same preset as EXCEL3, and
    // it opens nothing on the desktop.
    emit form->grid(Tab::GoodsSales)->rowActivated();
    EXPECT_EQ(shop.prompt.fileDialogs.size(), 6);
    EXPECT_EQ(shop.prompt.fileDialogs.last().fileName, QStringLiteral("商品销售业务一览"));
    EXPECT_TRUE(shop.desktop.opened.isEmpty());

    // As 0002, each of the six export paths stops at an error box before any file dialog.
    // prompt.clear() empties the earlier records so both counts start from zero.
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.prompt.clear();
    for (const auto& entry : exports) child<QAction>(*form, entry.first)->trigger();
    emit form->grid(Tab::GoodsSales)->rowActivated();
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());
    ASSERT_EQ(shop.prompt.shown.size(), 6);
    for (const ScriptedPrompt::Shown& box : shop.prompt.shown) {
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.text,
                  QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"));
        EXPECT_EQ(box.icon, Prompt::Icon::Error);
    }
}

// As the program opens it: the long-lived item dialog shows the row and its save
// writes that one row.
TEST_F(Overview, TheRegisteredWindowEditsThroughTheItemDialog) {
    // The window as the program builds it: registerReportsForms fills the catalog, and
    // createLongLived makes the long-lived forms, wanshan among them. Here the edits go through
    // the real dialog instead of the fake one.
    FormCatalog catalog;
    registerReportsForms(catalog);
    catalog.createLongLived(*shop.context, nullptr);
    std::unique_ptr<QWidget> window(
        catalog.create(QStringLiteral("Tyewuyilan"), *shop.context, nullptr));
    auto* form = qobject_cast<Tyewuyilan*>(window.get());
    ASSERT_NE(form, nullptr);
    form->show();
    query(*form, 0, QStringLiteral("全部物品名称"));
    ASSERT_TRUE(form->grid(Tab::Received)->locate(QStringLiteral("id"), 2));

    QString shownName;
    ModalScript script;
    // then() runs the callback when the wanshan dialog is shown. The callback reads Edit1, types a
    // padded name and presses BitBtn1 to save.
    script.then(QStringLiteral("wanshan"), [&shownName](QDialog& d) {
        shownName = child<QLineEdit>(d, "Edit1")->text();
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral(" 王五 "));
        child<QPushButton>(d, "BitBtn1")->click();
    });
    child<QAction>(*form, "N10")->trigger();

    // Edit1 shows the stored customer name trimmed.
    EXPECT_EQ(shownName, QStringLiteral("张三"));
    QSqlQuery names = shop.db().exec(QStringLiteral(
        "SELECT \"顾客姓名\" FROM \"收衣明细\" WHERE \"id\" IN (1, 2) ORDER BY \"id\""));
    QStringList stored;
    while (names.next()) stored << names.value(0).toString();
    // Row 1 of the same receipt keeps its padded name, while row 2 gets the trimmed new one.
    EXPECT_EQ(stored, (QStringList{" 张三 ", "王五"}));
    // The window is destroyed first, then the long-lived dialog the catalog made, which has to be
    // deleted by hand.
    window.reset();
    delete catalog.instance(QStringLiteral("wanshan"));
}

// The list was queried before another window changed its items: the dialog shows the
// row as stored now, and an item handed back or cancelled since is refused before and
// after the dialog, with nothing written. An item at the factory is still the shop's.
TEST_F(Overview, TheItemEditStartsFromTheStoredRowAndOnlyWritesAnItemStillInTheShop) {
    const QString gone = QStringLiteral(
        "该物品已经付件、撤单或删除，不能修改收件信息！本次操作没有做任何修改，请重新查询！");
    FormCatalog catalog;
    registerReportsForms(catalog);
    catalog.createLongLived(*shop.context, nullptr);
    std::unique_ptr<QWidget> window(
        catalog.create(QStringLiteral("Tyewuyilan"), *shop.context, nullptr));
    auto* form = qobject_cast<Tyewuyilan*>(window.get());
    ASSERT_NE(form, nullptr);
    form->show();
    query(*form, 0, QStringLiteral("全部物品名称"));
    FooterGrid* items = form->grid(Tab::Received);
    // This helper binds the id as a value, and it gives an empty string when the row is gone.
    const auto stored = [this](int id) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"顾客姓名\", \"联系电话\" FROM \"收衣明细\" WHERE \"id\" = ?"),
            {id});
        return q.next() ? q.value(0).toString() + QLatin1Char('/') + q.value(1).toString()
                        : QString();
    };

    // Corrected at the return desk since the query, and sent to the factory.
    shop.write(
        QStringLiteral("UPDATE \"收衣明细\" SET \"顾客姓名\" = '李四', \"备注2\" = "
                       "'已经转出' WHERE \"id\" = 2"));
    // The row changed after the query, and its 备注2 marks it as sent out. The dialog must start
    // from the stored 李四 and still save, because an item at the factory is still in the shop.
    ASSERT_TRUE(items->locate(QStringLiteral("id"), 2));
    QString shownName;
    {
        ModalScript script;
        script.then(QStringLiteral("wanshan"), [&shownName](QDialog& d) {
            shownName = child<QLineEdit>(d, "Edit1")->text();
            child<QLineEdit>(d, "Edit2")->setText(QStringLiteral("13800000002"));
            child<QPushButton>(d, "BitBtn1")->click();
        });
        child<QAction>(*form, "N10")->trigger();
    }
    EXPECT_EQ(shownName, QStringLiteral("李四"));
    EXPECT_EQ(stored(2), QStringLiteral("李四/13800000002"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    struct Case {
        const char* what;
        const char* change;
        bool beforeTheDialog;
    };
    // Each case makes item 1 handed back or cancelled, either before N10 fires or from inside the
    // dialog before its save is pressed.
    const Case cases[] = {
        {"handed back before the press", "\"取走\" = 1", true},
        {"cancelled before the press", "\"撤单标志\" = '是'", true},
        {"handed back while the dialog was open", "\"取走\" = 1", false},
        {"cancelled while the dialog was open", "\"撤单标志\" = '是'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Item 1 is returned to the shop and uncancelled, then the list is queried again so the
        // grid holds it once more.
        shop.write(
            QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 0, \"撤单标志\" = '否' "
                           "WHERE \"id\" = 1"));
        query(*form, 0, QStringLiteral("全部物品名称"));
        ASSERT_TRUE(items->locate(QStringLiteral("id"), 1));
        const QString change =
            QStringLiteral("UPDATE \"收衣明细\" SET %1 WHERE \"id\" = 1").arg(c.change);
        // The snapshot is taken after that reset, so the check below shows that neither the name
        // nor the phone changed.
        const QString before = stored(1);
        shop.prompt.clear();
        {
            ModalScript script;
            // No callback is scripted in the before cases: the refusal has to come without the
            // dialog being used.
            if (c.beforeTheDialog) {
                shop.write(change);
            } else {
                // The change lands while the dialog is open; typing 王五 and saving must still write
                // nothing.
                script.then(QStringLiteral("wanshan"), [this, &change](QDialog& d) {
                    shop.write(change);
                    child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("王五"));
                    child<QPushButton>(d, "BitBtn1")->click();
                });
            }
            child<QAction>(*form, "N10")->trigger();
        }
        // Whichever side of the dialog the change came from, the row is untouched and one error
        // box shows the gone text.
        EXPECT_EQ(stored(1), before);
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown.at(0).text, gone);
        EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
    }
    window.reset();
    delete catalog.instance(QStringLiteral("wanshan"));
}
