#pragma once

#include <functional>

class Txinshangpin;
class Txiugaikucun;
class Tzengjiashuliang;

// How the stock list reaches the long-lived goods dialogs it shows.
struct GoodsDialogs {
    std::function<Txinshangpin*()> newGoods;
    std::function<Tzengjiashuliang*()> addStock;
    std::function<Txiugaikucun*()> edit;
};
