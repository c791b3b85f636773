#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

#include "shell/common/refusal.h"

class Connection;

// The debts debt settlement lists: items taken and still unpaid, not cancelled
// (wherever they are), oldest receiving date first, narrowed by a receiving-date
// range and by one of four columns.
class DebtSearch {
  public:
    // The list's columns: caption, settings key of the width and its default.
    struct Column {
        const char* caption;
        const char* key;
        int width;
    };
    static const QList<Column>& columns();
    // Columns of the list the payment reads.
    static constexpr int kId = 0;
    static constexpr int kTotal = 13;
    static constexpr int kPaid = 16;
    static constexpr int kPayerCard = 18;
    static constexpr int kPayerName = 19;
    // The widths written back when the form closes: 付款卡号 and 付款姓名 are only read.
    static constexpr int kWrittenWidths = 18;

    // The 其他条件 choices, in the combo box's order.
    enum class Field { Card, Name, Phone, ReceiptNumber };
    static QStringList fieldTexts();

    struct Criteria {
        bool allDates = true;  // 显示全部日期
        QDate from;
        QDate to;
        bool allFields = true;  // 显示全部其他条件
        Field field = Field::Card;
        QString value;  // compared as typed; the receipt number trimmed
    };

    // One row per debt, the cells as the list shows them.
    using Rows = QList<QStringList>;

    explicit DebtSearch(Connection& db) : db_(db) {}

    // The refusal of an empty value while a field condition applies (focus on the value).
    std::variant<Rows, Refusal> find(const Criteria& criteria) const;

    static const QString kValueField;  // Edit8

  private:
    Connection& db_;
};
