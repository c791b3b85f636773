#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

class Connection;

// The two stored-value journals of the member cards as the history windows query
// them: 充值记录 (card issue, recharges, top-ups and refunds) and 会员刷卡记录 (card
// payments and their reversals), by one card, by a date range and, for recharges,
// by whether the row issued the card.
class CardJournal {
  public:
    enum class Journal { Recharges, CardPayments };
    // The recharge history's RadioGroup1.
    enum class Kind { All, NewCards, OtherRows };

    struct Filter {
        bool allMembers = true;
        bool allDates = true;
        QString card;  // matched exactly as typed
        QDate from;
        QDate to;  // both inclusive
        Kind kind = Kind::All;
    };
    explicit CardJournal(Journal journal) : journal_(journal) {}

    QString table() const;
    QString dateColumn() const;
    QList<GridColumn> columns() const;
    // The list, without ORDER BY (the grid orders by dateColumn()).
    SqlStatement list(const Filter& filter) const;
    // The distinct cards under the same conditions.
    SqlStatement cards(const Filter& filter) const;
    int distinctCards(Connection& db, const Filter& filter) const;

  private:
    SqlStatement select(const QString& columns, const Filter& filter) const;

    Journal journal_;
};
