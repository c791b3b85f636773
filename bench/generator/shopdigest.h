#pragma once

#include <string>

// A content hash of a shop database: every table's rows in key order, the schema and
// the version pragmas. Two files with the same digest hold the same data, whatever
// their header bytes and page layout.
class ShopDigest {
  public:
    explicit ShopDigest(std::string folder) : folder_(std::move(folder)) {}

    // Prints one line per table (name, rows, hash) and a last line with the total.
    void print();

  private:
    std::string folder_;
};
