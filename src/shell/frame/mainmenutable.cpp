/*
 * Describes every menu, pop-up item and tool button as one flat list of Entry records, built once
 * by small helpers that fill Entry's eight fields by position. Each menu or submenu record comes
 * before the records whose parent it names. Pop-up items and most tool buttons do not open
 * anything themselves; they name another component as a Clicks target. Those names are also the
 * keys of the rights and check tables, so renaming a component means updating every place that
 * names it. find looks an entry up by component.
 */
#include "shell/frame/mainmenutable.h"

namespace MainMenuTable {

namespace {

using O = Opens;

// The brace list fills the fields in Entry's declaration order: component, caption, parent, opens,
// target, childCaption, hint, shortcut. Reordering the struct would silently shift these fields.
Entry menu(const QString& component, const QString& caption, const QString& parent,
           const QString& shortcut = {}) {
    return {component, caption, parent, O::Menu, {}, {}, {}, shortcut};
}

// Hint and shortcut stay empty. A Child item built here can give its window a caption that differs
// from the menu text, as N32 and N31 do.
Entry item(const QString& component, const QString& caption, const QString& parent, Opens opens,
           const QString& target = {}, const QString& childCaption = {}) {
    return {component, caption, parent, opens, target, childCaption, {}, {}};
}

// An MDI child whose caption is the menu text.
Entry child(const QString& component, const QString& caption, const QString& parent,
            const QString& className) {
    // Passes the caption twice, so the MDI window's caption equals the menu text; an already open
    // child is then found by that same text.
    return item(component, caption, parent, O::Child, className, caption);
}

// The empty component keeps a separator from being mistaken for a named entry. In the tool bar, a
// separator starts a new row of buttons.
Entry separator(const QString& parent) { return {{}, {}, parent, O::Separator, {}, {}, {}, {}}; }

Entry button(const QString& component, const QString& caption, Opens opens, const QString& target,
             const QString& hint = {}) {
    // Buttons always sit in kToolBar and never get a child caption or shortcut.
    return {component, caption, kToolBar, opens, target, {}, hint, {}};
}

QList<Entry> build() {
    // The components of the top menus and the N78 submenu, reused below as the parents of their
    // entries.
    const QString N1 = QStringLiteral("N1"), N9 = QStringLiteral("N9"), N78 = QStringLiteral("N78"),
                  N16 = QStringLiteral("N16"), N33 = QStringLiteral("N33"),
                  N19 = QStringLiteral("N19"), N46 = QStringLiteral("N46");
    // Only the F1–F4 menus get shortcuts. RzToolButton1 drops down kPopup, whose items each press
    // a menu entry; for example, N61 presses N17, which shows the long-lived "shouyi" instance.
    // Each button's Clicks target carries the same right column as the button in MainRights.
    return {
        menu(N1, QStringLiteral("系统设置"), kMenuBar, QStringLiteral("F1")),
        child("N11", "操作人员密码修改", N1, "Txiugaimima"),
        child("N2", "操作人员及权限设置", N1, "Tcaozuorenyuan"),
        separator(N1),
        item("N55", "更改店铺名称、背景图片、滚动字幕", N1, O::Modal, "Tbeijing"),
        item("N7", "小票打印、拍照功能及店铺名称设置", N1, O::Modal, "Tdayinshezhi"),
        item("N84", "短信功能设置", N1, O::ShowModal, "duanxin"),
        item("N13", "基础信息设置(服务项目、颜色、瑕疵等)", N1, O::Modal, "Tshezhineirong"),
        item("N38", "常用快捷操作设置", N1, O::Modal, "Tchangyongcaozuo"),
        item("N6", "收件自动弹出界面设置", N1, O::Modal, "Ttanchushezhi"),
        item("N5", "牌号管理", N1, O::ShowModal, "xiepai"),
        item("N34", "业务员档案设置", N1, O::Modal, "Tyewuyuan"),
        separator(N1),
        item("N3", "数据备份", N1, O::Command),
        item("N12", "数据恢复", N1, O::Command),
        child("N25", "历史数据删除", N1, "Tzhengli"),
        item("N4", "数据初始化", N1, O::Command),
        separator(N1),
        item("N8", "退出系统", N1, O::CloseWindow),

        menu(N9, QStringLiteral("会员管理"), kMenuBar, QStringLiteral("F2")),
        item("N76", "会员积分比例设置", N9, O::ShowModal, "jifencanshu"),
        item("N36", "会员类型设置", N9, O::Modal, "Tleibie"),
        separator(N9),
        child("N14", "会员档案管理", N9, "Txinhuiyuan"),
        item("N30", "新增会员", N9, O::Show, "xinkafafang"),
        child("N15", "会员充值", N9, "Tchongzhi"),
        child("N10", "会员卡挂失/换卡", N9, "Tguashi"),
        separator(N9),
        item("N68", "会员密码验证、卡内金额透支设置", N9, O::ShowModal, "huiyuancanshu"),
        item("N32", "会员密码修改", N9, O::Child, "Tkamimaxiugai", "会员卡密码修改"),
        item("N31", "会员密码忘记", N9, O::Child, "Tzhaohuimima", "会员密码忘记，重新找回"),
        separator(N9),
        menu(N78, QStringLiteral("会员赠送积分"), N9),
        item("N79", "单个会员赠送积分", N78, O::ShowModal, "dangejifen"),
        item("N80", "全部会员赠送积分", N78, O::ShowModal, "songjifen"),
        item("N81", "会员积分兑换", N9, O::ShowModal, "duihuan"),

        menu(N16, QStringLiteral("基本业务"), kMenuBar, QStringLiteral("F3")),
        item("N17", "收件", N16, O::Show, "shouyi"),
        item("N74", "物品送工厂处理/返回", N16, O::ShowModal, "zhuanchu"),
        child("N18", "付件(修改牌号)", N16, "Tquyi"),
        separator(N16),
        item("N37", "欠款统一结账", N16, O::Modal, "Tqiankuanjiezhang"),
        item("N45", "日常收入/支出", N16, O::Modal, "Tchichu"),

        menu(N33, QStringLiteral("商品管理"), kMenuBar),
        item("N51", "商品库存管理", N33, O::Modal, "Tpeijiankucun"),
        item("N50", "商品销售", N33, O::Modal, "Tpeijianxiaoshou"),
        separator(N33),
        item("N21", "商品入库记录查询", N33, O::Modal, "Tpeijianrukuchaxun"),
        item("N52", "商品销售记录查询", N33, O::Modal, "Tpeijianxiaoshouchaxun"),

        menu(N19, QStringLiteral("统计报表"), kMenuBar, QStringLiteral("F4")),
        child("N20", "操作人员收款报表/结账单", N19, "Tbaobiao"),
        child("N22", "会员充值历史记录", N19, "Tchongzhijilu"),
        child("N29", "会员卡刷卡记录", N19, "Tshuakajilu"),
        child("N23", "顾客收/付件消费记录查询", N19, "Tdanlishi"),
        child("N27", "会员卡挂失/换卡历史记录", N19, "Tguashilishi"),
        child("N28", "业务一览", N19, "Tyewuyilan"),
        item("N35", "业务员业绩汇总", N19, O::Modal, "Tyiji"),
        child("N24", "顾客撤单历史记录", N19, "Tchedanlishi"),
        item("N53", "日常收入/支出报表", N19, O::Modal, "Tzhichubaobiao"),
        separator(N19),
        item("N72", "活跃客户统计", N19, O::ShowModal, "huoyuetongji"),
        item("N83", "会员积分增减历史记录", N19, O::ShowModal, "xiangxijilu"),

        menu(N46, QStringLiteral("系统帮助"), kMenuBar),
        item("N47", "系统帮助", N46, O::OpenShareFile, "help.chm"),
        item("N39", "常见问题", N46, O::OpenShareFile, "常见问题.txt"),
        separator(N46),
        item("N48", "关于本系统", N46, O::Modal, "Tguanyu"),

        item("N54", "更改店铺名称、背景图片、滚动字幕", kPopup, O::Clicks, "N55"),
        item("N56", "小票打印、店铺名称及拍照功能设置", kPopup, O::Clicks, "N7"),
        item("N57", "基础信息设置(服务项目、颜色、瑕疵等)", kPopup, O::Clicks, "N13"),
        separator(kPopup),
        item("N59", "收件自动弹出界面设置", kPopup, O::Clicks, "N6"),
        separator(kPopup),
        item("N61", "收件(从顾客手里收取要处理的物品)", kPopup, O::Clicks, "N17"),
        item("N62", "付件(处理好的物品交付给顾客)", kPopup, O::Clicks, "N18"),
        separator(kPopup),
        item("N64", "新增会员", kPopup, O::Clicks, "N30"),
        item("N63", "会员充值", kPopup, O::Clicks, "N15"),
        item("N70", "会员密码验证、卡内金额透支设置", kPopup, O::Clicks, "N68"),

        button("RzToolButton4", "收件", O::Clicks, "N17", "从顾客手里收取要处理的物品！"),
        button("RzToolButton7", "送工厂处理/返回", O::Clicks, "N74",
               "本功能可以点菜单：系统设置→更改店铺名称、背景图片、滚动字幕进行停用或启用！"),
        button("RzToolButton5", "付件(修改牌号)", O::Clicks, "N18",
               "把处理好的物品交付给顾客！在这里可以选择牌号或修改牌号！这里可以进行撤单操作！"),
        button("RzToolButton6", "会员管理", O::Clicks, "N14", "增加会员！"),
        button("RzToolButton10", "商品销售", O::Clicks, "N50", "商品销售！"),
        button("RzToolButton8", "收款(结账)报表", O::Clicks, "N20", "收款人员收款报表统计！"),
        separator(kToolBar),
        button("RzToolButton2", "暂时离开", O::Modal, "Tguaqi",
               "暂时离开同时不想关闭软件请点这里！"),
        button("RzToolButton3", "退出", O::CloseWindow, {}),
        button("RzToolButton1", "快捷通道", O::DropDown, kPopup),
    };
}

}  // namespace

const QList<Entry>& entries() {
    // Built on first call and kept for the program's life, so references and pointers into it
    // never dangle.
    static const QList<Entry> table = build();
    return table;
}

// Linear scan over about eighty entries in which no component repeats; if one ever did, the first
// match would win.
const Entry* find(const QString& component) {
    // Separators are skipped explicitly, so find with an empty component returns nullptr instead
    // of the first separator.
    for (const Entry& entry : entries())
        if (entry.opens != Opens::Separator && entry.component == component) return &entry;
    return nullptr;
}

}  // namespace MainMenuTable
