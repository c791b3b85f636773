#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

class Tx;

// The member writes the saves repeat (card issue, recharge, card payment, points,
// cancellations, goods returns), each inside the caller's transaction. Balance and
// points change by arithmetic in the statement, so two saves never overwrite each
// other's figure; a missing value counts as 0 and the result is rounded to six
// decimals, so binary noise never accumulates into a balance that is not "0".
class MemberWrites {
  public:
    // A row of 流水记录, the points ledger.
    struct PointsEntry {
        QString card;
        QString name;
        double points = 0;  // signed: gains positive, losses negative
        QString reason;     // 增减原因
        QString remark;     // 备注
        QDate date;
        QTime time;
        QString operatorCode;
    };

    // A row of 充值记录. Columns a save does not write are left empty (null).
    struct RechargeEntry {
        QString card;
        QString name;
        QDate date;
        QTime time;
        double amount = 0;    // 充值金额, what goes onto the card
        double received = 0;  // 实收金额, the cash taken
        QString operatorCode;
        std::optional<QString> salesperson;  // 业务员
        std::optional<QString> remark;       // 备注
        bool newCard = false;                // true only on the card-issue row
    };

    // A row of 收款记录, the cash journal.
    struct CashEntry {
        double amount = 0;  // 金额
        QString category;   // 类别: "充值", "现金", "现金-补收", …
        std::optional<QString> card;
        std::optional<QString> name;
        std::optional<double> discount;  // 优惠; the return desk's cash row leaves it out
        QDate date;
        QTime time;
        QString operatorCode;
    };

    // A row of 会员刷卡记录, one card payment.
    struct CardPaymentEntry {
        QString description;                   // 说明
        std::optional<QString> receiptNumber;  // 收衣单号, written by the receiving save
        QString card;
        QString name;
        double amount = 0;  // 总金额
        QDate date;         // 收衣日期
        QTime time;         // 收衣时间
        QString operatorCode;
    };

    explicit MemberWrites(Tx& tx) : tx_(tx) {}

    // 卡内金额 + amount for the member with `card` (a debit passes a negative amount).
    // Throws DbError when no member has the card.
    void addToBalance(const QString& card, double amount);
    // The recharge's one statement: the balance raised, and the type and the discount
    // where given, as the operator changed them (the discount as given: a text the
    // database refuses fails the save). Throws DbError when no member has the card.
    void recharge(const QString& card, double amount, const std::optional<QString>& type,
                  const std::optional<QVariant>& discount);
    // 积分 + points for the member with `card`; throws DbError when no member has it.
    void addPoints(const QString& card, double points);
    // 卡内金额 + amount and 积分 + points in one statement (a goods return passes the
    // refund and the points taken back, negative). Throws DbError when no member has
    // the card.
    void addToBalanceAndPoints(const QString& card, double amount, double points);
    // 积分 + points for every member (the gift to all); returns how many changed.
    int addPointsToAll(double points);

    qint64 writePoints(const PointsEntry& entry);
    qint64 writeRecharge(const RechargeEntry& entry);
    qint64 writeCash(const CashEntry& entry);
    qint64 writeCardPayment(const CardPaymentEntry& entry);

  private:
    // Runs an update for one member and refuses a card no member has.
    void updateOne(const QString& sql, const QVariantList& values, const QString& card);

    Tx& tx_;
};
