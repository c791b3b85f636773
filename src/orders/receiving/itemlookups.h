#pragma once

#include <QString>
#include <optional>

class Connection;

// The item catalogue (服装类型) as the receiving desk reads it: by quick code, and by
// item name and service for the price and the discount flag.
class ItemLookups {
  public:
    struct Item {
        QString name;            // 服装类型
        QString service;         // 服务项目
        QString price;           // 价格 as decimal text; empty when the row has none
        bool discounted = true;  // 享受折扣
    };

    explicit ItemLookups(Connection& db) : db_(db) {}

    // The first item whose 编号 equals the code as given.
    std::optional<Item> byCode(const QString& code) const;
    // The item with this name under this service, the texts as given.
    std::optional<Item> find(const QString& name, const QString& service) const;

  private:
    Connection& db_;
};
