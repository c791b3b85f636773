#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RawDatabase;
class RawStatement;
class Rng;

// Builds the shop folder of a busy shop: the first start's database, settings file
// and seed rows through the program's own code, then years of business written
// straight into the same file, shaped as the desks write their rows. The same seed
// and length always give the same rows.
class ShopGenerator {
  public:
    struct Options {
        int days = 3650;
        std::uint64_t seed = 1;
        QString folder;
    };

    explicit ShopGenerator(const Options& options);
    ~ShopGenerator();

    // Throws std::runtime_error; refuses a folder that already holds a database.
    void run();

  private:
    struct Member;
    struct Customer;
    struct Item;
    struct Goods;
    struct Order;
    struct Statements;

    void createShop();
    void fillMasterData();
    void prepareMembers();
    void simulateDay(int day);
    void issueCard(int day, Member& member, int seconds);
    void loseCard(int day, Member& member);
    void recharge(int day, Member& member, std::int64_t cents, bool atDesk, int seconds);
    void ensureBalance(int day, Member& member, std::int64_t cents, int seconds);
    void receive(int day, int counter, int seconds);
    void writeLines(const Order& order);
    void cancelLines(const Order& order, int day);
    void collectDebt(const Order& order, int day, int seconds);
    void sellGoods(int day, int seconds);
    void intake(int day, Goods& goods, int quantity);
    void pointsEvents(int day);
    void cashBook(int day);
    void writeMembers();
    void finishGoodsAndTags();

    std::string date(int day) const;
    std::string operatorAt(int day, int seconds) const;
    std::string cardAt(const Member& member, int day) const;

    Options options_;
    std::unique_ptr<Rng> rng_;
    std::unique_ptr<RawDatabase> db_;
    std::unique_ptr<Statements> st_;
    std::vector<std::string> dates_;
    std::vector<std::string> serialPrefixes_;
    std::vector<Member> members_;
    std::vector<std::vector<int>> lossesByDay_;
    std::vector<Customer> customers_;
    std::vector<Item> items_;
    std::vector<std::string> colours_, brands_, defects_, accessories_, salespeople_;
    std::vector<std::string> tags_;
    std::vector<Goods> goods_;
    std::vector<int> batchCounters_;
    int joinedMembers_ = 0;
    std::int64_t receiptNumber_ = 0;
    std::int64_t lineId_ = 0;
    std::int64_t saleNumber_ = 0;
    size_t nextFreeTag_ = 0;
    int nextNewCard_ = 0;
};
