#pragma once

#include <gtest/gtest.h>

#include "platform/soapfakeserver.h"
#include "support/tempshop.h"

// A shop whose settings point at a fake SMS gateway on 127.0.0.1, with the account
// " acc " / " pw ", the signature "快乐洗衣" and both automatic notices on.
class SmsFixture : public ::testing::Test {
  protected:
    static const QString kNs;

    SmsFixture();

    void addMember(const QString& card, const QString& phone, double balance = 0, double points = 0,
                   const QString& name = QString());
    // The numbers (in2) of every sendSMS call so far, one list per call.
    QList<QStringList> sentNumbers() const;
    void setGatewayAddress(const QString& address);

    TempShop shop;
    SoapFakeServer server;
};
