#pragma once

#include <QString>

struct Context;
class ProgramSettings;

// The price method dialog's value: which of its three items the stored 价格方式
// selects, and the write of its 保存. The administrator check and the three
// questions before the dialog are the desk's.
class PriceMethodSetting {
  public:
    // 0 "正常计算", 1 "直接削去小数", 2 "四舍五入，去掉小数"; -1 for any other text.
    static int selectedItem(const ProgramSettings& settings);
    // Writes the item's method ("正常", "削去", "四舍五入"; nothing for -1) and shows
    // "保存成功！" or "保存失败！"; true when written. The dialog closes either way.
    static bool save(Context& context, int item);
};
