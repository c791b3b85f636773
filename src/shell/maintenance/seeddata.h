#pragma once

class Tx;

// The rows a shop starts with: the catalogues, the 1000 tags, the administrator and
// the one-row settings tables. A new shop's first start and the initialisation write
// the same rows, so a fresh database and an initialised one hold the same data.
namespace SeedData {

// A new shop: every table is empty; writes all seed rows, the one-row tables included.
void writeFirstStart(Tx& tx);

// Empties every table but 小票 and 短信设置, writes the seed rows again and resets
// those two rows (小票.日期 keeps its value).
void reinitialise(Tx& tx);

}  // namespace SeedData
