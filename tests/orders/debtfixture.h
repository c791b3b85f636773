#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

#include "members/smsfixture.h"
#include "orders/debts/debtpayment.h"
#include "platform/print/captureprintbackend.h"

// A shop for collecting unpaid amounts: member M1 (王芳, 13800001111, no password
// asked) and the fake SMS gateway; items are added per test, open (for the return
// desk) or taken (debts). Boxes may show inside the payment's transaction (the print
// question and the copies prompt); tickets go to a capture backend without preview.
class DebtFixture : public SmsFixture {
  protected:
    DebtFixture();

    // 会员信息.卡内金额 of M1; nullopt stores NULL.
    void setBalance(std::optional<double> balance);
    void setOverdraft(bool allowed);
    void addItem(int id, double total, bool taken, const QString& card = QStringLiteral("M1"),
                 const QString& name = QStringLiteral("王芳"),
                 const QString& received = QStringLiteral("2026-05-01"),
                 const QString& paid = QStringLiteral("未付款"),
                 const QString& cancelled = QStringLiteral("否"));
    DebtPayment::Item item(int id);
    QString column(int id, const QString& name);
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    static const QDate kDate;
    CapturePrintBackend capture;
};

// The rows of `after` that are not in `before`: the rows a save wrote or changed.
QStringList changedRows(const QStringList& before, const QStringList& after);
// How many of `rows` belong to `table` and hold every "column=value" of `cells`.
int countRows(const QStringList& rows, const QString& table, const QStringList& cells);
