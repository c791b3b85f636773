#pragma once

#include <QString>
#include <QVariant>

#include "goods/goodsfixture.h"

// One stored goods sale line, as the sale writes it; what a test leaves out is a
// plain walk-in line of one towel.
struct SaleLine {
    QString date = QStringLiteral("2026-12-01");
    QString time = QStringLiteral("09:30:00");
    QString code = QStringLiteral("G1");
    QString name = QStringLiteral("毛巾");
    QString card;
    QString customer;
    QString payer = QStringLiteral("散客");
    double price = 10;
    double cost = 6;
    double quantity = 1;
    QString discount = QStringLiteral("10");
    double discounted = 10;
    QString points = QStringLiteral("1");
    QString clerk = QStringLiteral("0002");
};

// A goods shop with sale lines and intakes put in directly.
struct RecordsShop : GoodsShop {
    RecordsShop() { keepBooks(); }
    // Returns the new line's id.
    qint64 addSale(const SaleLine& line);
    qint64 addIntake(const QString& code, double quantity,
                     const QString& date = QStringLiteral("2026-12-01"));
    void addMember(const QString& card, const QString& name, double balance, double points);
    QVariant member(const QString& card, const QString& column);
};
