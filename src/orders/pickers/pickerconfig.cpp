/*
 * Holds the fixed settings of the seven receiving pickers in one table, built on first use. of
 * indexes the table by the PickerKind value, so the entries must stay in the enumeration's order.
 * ofInstance searches the table by instance name. Each entry's previous names the picker before
 * it, giving the back chain Service, ItemName, Colour, Brand, Defects, Accessories, Tag.
 */
#include "orders/pickers/pickerconfig.h"

#include <array>

namespace {

// Decodes the UTF-8 source literals so the Chinese captions and messages reach QString intact.
QString u(const char* text) { return QString::fromUtf8(text); }

// Entries are listed in PickerKind order, because of() goes by position and not by .kind. A
// reordered entry would hand one picker another's captions and buttons.
std::array<PickerConfig, 7> makeTable() {
    // Across the entries, only Defects and Accessories are multi and have an okButton. Service
    // alone has no backButton and no previous, and Colour alone has enterPicks. Service, ItemName
    // and Tag trim their filter, while Colour, Brand and Tag empty the chosen value at each
    // refill. Only Tag has a filterLabel. The button object names differ from form to form, so
    // each entry names its own.
    return {{
        {.kind = PickerKind::Service,
         .className = u("Tdanxuanxiangmu"),
         .instanceName = u("danxuanxiangmu"),
         .startupOrder = 8,
         .caption = u("选择服务项目"),
         .listCaption = u("请点击合适的服务项目"),
         .filterCaption = u("快速检索-服务项目(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn1"),
         .backButton = {},
         .settingsButton = u("BitBtn2"),
         .okButton = {},
         .multi = false,
         .trimsFilter = true,
         .emptiesOnRefill = false,
         .enterPicks = false,
         .previous = std::nullopt,
         .emptyCatalogueMessage = u(
             "您还没有设置\"服务项目\"，请点\"基本设置\"→\"服务项目/物品名称/价格设置\"来设置！")},
        {.kind = PickerKind::ItemName,
         .className = u("Tdanxuanleixing"),
         .instanceName = u("danxuanleixing"),
         .startupOrder = 24,
         .caption = u("选择物品名称"),
         .listCaption = u("请点击合适的物品名称"),
         .filterCaption = u("快速检索-物品名称(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn1"),
         .backButton = u("BitBtn2"),
         .settingsButton = u("BitBtn3"),
         .okButton = {},
         .multi = false,
         .trimsFilter = true,
         .emptiesOnRefill = false,
         .enterPicks = false,
         .previous = PickerKind::Service,
         .emptyCatalogueMessage = u(
             "您没有选择任何服务项目或者没有设置选中的服务项目下的\"物品名称\"，请正确选择服务项目或者点\"基本设置\"→\"服务项目/物品名称/价格设置\"来设置！")},
        {.kind = PickerKind::Colour,
         .className = u("Tyanse"),
         .instanceName = u("yanse"),
         .startupOrder = 10,
         .caption = u("选择颜色"),
         .listCaption = u("请点击要选择的颜色"),
         .filterCaption = u("快速筛选-颜色(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn3"),
         .backButton = u("BitBtn1"),
         .settingsButton = u("BitBtn2"),
         .okButton = {},
         .multi = false,
         .trimsFilter = false,
         .emptiesOnRefill = true,
         .enterPicks = true,
         .previous = PickerKind::ItemName,
         .emptyCatalogueMessage = u("您还没有设置“颜色”，请点“系统设置”→“基本设置”来设置颜色！")},
        {.kind = PickerKind::Brand,
         .className = u("Tpinpai"),
         .instanceName = u("pinpai"),
         .startupOrder = 9,
         .caption = u("选择品牌"),
         .listCaption = u("请点击要选择的品牌"),
         .filterCaption = u("快速筛选-品牌(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn2"),
         .backButton = u("BitBtn1"),
         .settingsButton = u("BitBtn3"),
         .okButton = {},
         .multi = false,
         .trimsFilter = false,
         .emptiesOnRefill = true,
         .enterPicks = false,
         .previous = PickerKind::Colour,
         .emptyCatalogueMessage = u("您还没有设置“品牌”，请点“系统设置”→“基本设置”来设置品牌！")},
        {.kind = PickerKind::Defects,
         .className = u("Txiaci"),
         .instanceName = u("xiaci"),
         .startupOrder = 3,
         .caption = u("选择备注(瑕疵)"),
         .listCaption = u("请点选常见备注/瑕疵（支持多选）,选择完毕点\"确定\""),
         .filterCaption = u("快速筛选-备注/瑕疵(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn3"),
         .backButton = u("BitBtn1"),
         .settingsButton = u("BitBtn4"),
         .okButton = u("BitBtn2"),
         .multi = true,
         .trimsFilter = false,
         .emptiesOnRefill = false,
         .enterPicks = false,
         .previous = PickerKind::Brand,
         .emptyCatalogueMessage =
             u("您还没有设置“备注(瑕疵)”，请点“系统设置”→“基本设置”来设置备注(瑕疵)！")},
        {.kind = PickerKind::Accessories,
         .className = u("Tduoxuanfujian"),
         .instanceName = u("duoxuanfujian"),
         .startupOrder = 7,
         .caption = u("选择附件"),
         .listCaption = u("请点选要选择的附件（支持多选）,选择完毕点\"确定\""),
         .filterCaption = u("快速筛选-附件(或拼音)包含"),
         .filterLabel = {},
         .showAllButton = u("BitBtn4"),
         .backButton = u("BitBtn1"),
         .settingsButton = u("BitBtn3"),
         .okButton = u("BitBtn2"),
         .multi = true,
         .trimsFilter = false,
         .emptiesOnRefill = false,
         .enterPicks = false,
         .previous = PickerKind::Defects,
         .emptyCatalogueMessage = u("您还没有设置“附件”，请点“系统设置”→“基本设置”来设置附件！")},
        {.kind = PickerKind::Tag,
         .className = u("Txuanxiepai"),
         .instanceName = u("xuanxiepai"),
         .startupOrder = 5,
         .caption = u("选择牌号"),
         .listCaption = u("请点击要选择的牌号"),
         .filterCaption = u("快速筛选"),
         .filterLabel = u("牌号包含"),
         .showAllButton = u("BitBtn2"),
         .backButton = u("BitBtn1"),
         .settingsButton = u("BitBtn3"),
         .okButton = {},
         .multi = false,
         .trimsFilter = true,
         .emptiesOnRefill = true,
         .enterPicks = false,
         .previous = PickerKind::Accessories,
         .emptyCatalogueMessage = u("您还没有设置“牌号”，请点“系统设置”→“牌号管理”来设置牌号！")},
    }};
}

const std::array<PickerConfig, 7>& table() {
    // A function-local static is built once, on the first call, even if two threads ask together.
    // It lives for the rest of the run, so the references that of() and ofInstance hand out stay
    // valid.
    static const std::array<PickerConfig, 7> configs = makeTable();
    return configs;
}

}  // namespace

const PickerConfig& PickerConfig::of(PickerKind kind) {
    // The enumerator's value is the index: Service is 0 and Tag is 6, matching the seven entries.
    return table()[static_cast<std::size_t>(kind)];
}

// A linear search over the seven entries that returns the first match. The instance names in the
// table are all distinct.
const PickerConfig* PickerConfig::ofInstance(const QString& instanceName) {
    for (const PickerConfig& config : table())
        if (config.instanceName == instanceName) return &config;
    // Null for a name no picker carries, so callers must check.
    return nullptr;
}
