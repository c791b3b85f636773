#pragma once

#include <QDate>
#include <QString>

class Connection;
class Tx;

// The receiving desk's three next numbers: the receipt number (收衣单号), the day's
// serial (流水号) and the next item row id. The desk reads them for display at show;
// the save draws them again inside its transaction (construct from its Tx), so what
// it writes is the maximum it sees there plus one.
class ReceivingNumbers {
  public:
    explicit ReceivingNumbers(Connection& db) : db_(db) {}
    explicit ReceivingNumbers(Tx& tx);

    // max(收衣单号) of 收衣单 plus one; 1 for the first receipt.
    qint64 nextReceiptNumber() const;
    // The day's six-digit date text "yymmdd" followed by the day's count plus one,
    // written with at least three digits: the count is the numeric maximum of the
    // day's serials (…999 is followed by …1000, then …1001).
    QString nextSerialNumber(const QDate& today) const;
    // max(id) of 收衣明细 plus one.
    qint64 nextDetailId() const;

    static QString serialPrefix(const QDate& day);

  private:
    Connection& db_;
};
