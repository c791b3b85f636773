#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/sqlconditions.h"

struct Context;

// The return desk's searches over the open items (neither taken nor cancelled, and
// in the shop rather than at the factory): exact and fuzzy by one criterion, all of
// them, or by receiving date. Each gives the list's rows as text, the card balance
// of a card search and the notices about the customer's items already taken and
// still unpaid; the form fills its list and then shows them.
class ReturnDeskSearch {
  public:
    // The criteria of 检索条件, by their index.
    enum Criterion { ByNumber = 0, ByCard = 1, ByName = 2, ByPhone = 3, ByTag = 4 };

    // One column of the item list.
    struct Column {
        QString caption;
        QString field;  // column of 收衣明细
        QString key;    // settings key of its width; empty: always 0 wide
        int width = 0;  // default width
    };
    static const QList<Column>& columns();

    enum ColumnIndex {
        kId = 0,
        kNumber = 1,
        kTag = 2,
        kPayment = 3,
        kCard = 4,
        kName = 5,
        kReceivedDate = 6,
        kReceivedTime = 7,
        kPhone = 8,
        kTotal = 18,
        kPhoto = 20,
        kPayerCard = 24,
        kPayerName = 25,
        kSerial = 26,
    };

    struct Result {
        // An empty search text was refused (the box is shown already): 补收欠款 goes
        // off and the focus back to the search text.
        bool refused = false;
        QList<QStringList> rows;  // the list's cells, one text per column
        // The card balance box after a card search; nullopt leaves it as it is.
        std::optional<QString> cardBalance;
        // Information boxes to show once the list is filled.
        QStringList notices;
    };

    explicit ReturnDeskSearch(Context& context) : context_(context) {}

    // 精确检索: `text` is the trimmed search text.
    Result exact(int criterion, const QString& text) const;
    // 模糊检索: criteria 1 to 4 match the text anywhere, an empty text too.
    Result fuzzy(int criterion, const QString& text) const;
    // 显示全部未付物品.
    Result allOpen() const;
    // 按收件日期查询: both days included.
    Result received(const QDate& from, const QDate& to) const;

    // Shows the result's notices, each in its own box.
    void showNotices(const Result& result) const;

    static QString emptyTextRefusal();
    // The debt notice's prefix for a criterion.
    static QString debtPrefix(int criterion);

  private:
    struct Condition {
        SqlConditions where;
        // An equality on a column with its own index: the state conditions are then
        // kept off their indexes, which would walk every item in that state.
        bool ownIndex = false;
    };
    static Condition exactCondition(int criterion, const QString& text);
    Result list(const Condition& condition, const QString& order) const;
    Result refuse() const;

    Context& context_;
};
