#pragma once

class Tx;

// The rows a shop starts with.
namespace SeedData {

// What a new shop needs to log in and work: the administrator "0001" with every
// right and an empty password, and the one-row tables 小票, 短信设置 and 会员参数.
void writeFirstStart(Tx& tx);

}  // namespace SeedData
