#pragma once

#include <string>

// The rules a real shop's data keeps, checked with SQL on a generated shop: the file
// is one the program opens, the books balance (ShopBooks, the check the tests run after
// every money save), every order has its lines, and receipt and serial numbers are
// unique. Prints each broken rule.
class ShopCheck {
  public:
    explicit ShopCheck(std::string folder) : folder_(std::move(folder)) {}

    // True when every rule holds.
    bool run();

  private:
    std::string folder_;
};
