/*
 * Two lookup tables keyed by the Qt object name of a main-window entry: one holds
 * administrator-only refusals and one holds confirmation questions. Each table is a function-local
 * static, so it is built on its first call and never changed. Because of that, the pointers that
 * adminRefusal and confirmations return stay valid for the rest of the program. N79, N80 and N25
 * appear in both tables.
 */
#include "shell/frame/mainmenuchecks.h"

#include <QHash>

namespace MainMenuChecks {

namespace {

// Caption shared by every refusal except N31's.
const QString kHint = QStringLiteral("提示");
// Shared text for N68, N76, N79, N80 and N31; the other entries carry their own wording.
const QString kAdminOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

const QHash<QString, AdminRefusal>& refusals() {
    static const QHash<QString, AdminRefusal> table = {
        {"N68", {kHint, kAdminOnly}},
        {"N76", {kHint, kAdminOnly}},
        {"N79", {kHint, kAdminOnly}},
        {"N80", {kHint, kAdminOnly}},
        {"N31", {QStringLiteral("错误"), kAdminOnly}},
        {"N38", {kHint, "只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！"}},
        {"N84",
         {kHint,
          "只有系统管理员有设置短信功能的权限！请用系统管理员身份登陆后进行设置短信功能操作！"}},
        {"N72",
         {kHint,
          "只有系统管理员有进行活跃客户统计的权限！请用系统管理员身份登陆后进行活跃客户统计操作！"}},
        {"N12",
         {kHint, "只有系统管理员有数据恢复的权限！请用系统管理员身份登陆后进行数据恢复操作！"}},
        {"N25",
         {kHint,
          "只有系统管理员有历史数据删除权限！请用系统管理员身份登陆后进行历史数据删除操作！"}},
        {"N4",
         {kHint, "只有系统管理员有数据初始化权限！请用系统管理员身份登陆后进行数据初始化操作！"}},
    };
    return table;
}

// The same question asked again with a prefix, so that a slip of the hand cannot
// pass all of them.
QStringList askedThrice(const QString& text, const QString& second, const QString& third) {
    // For example, askedThrice(t, "A", "B") gives {t, "A"+t, "B"+t}: three questions, each of
    // which must be answered OK.
    return {text, second + text, third + text};
}

// N79 asks one question, while N80 and N25 each ask the same text three times through askedThrice.
const QHash<QString, Confirmations>& questions() {
    static const QHash<QString, Confirmations> table = {
        {"N79", {QStringLiteral("询问"), {QStringLiteral("确实对单个会员赠送积分吗？")}}},
        {"N80",
         {QStringLiteral("询问"),
          askedThrice(
              "确实对全部会员赠送积分吗？该操作不可恢复，所赠送的积分无法删除，请认真核对！",
              "再次询问：", "第三次询问：")}},
        {"N25",
         {QStringLiteral("历史数据删除"),
          askedThrice(
              "确实进行历史数据删除？如果进行本项操作，将要清空数据库中的部分内容！该操作不可恢复！",
              "再次核对：", "为了防止错误操作，第三次进行核对：")}},
    };
    return table;
}

}  // namespace

const AdminRefusal* adminRefusal(const QString& component) {
    const auto it = refusals().constFind(component);
    // Returns the address of the value stored in the const static hash, which is never modified or
    // rehashed. Any unknown component, including an empty one, gives nullptr.
    return it == refusals().cend() ? nullptr : &*it;
}

const Confirmations* confirmations(const QString& component) {
    const auto it = questions().constFind(component);
    // Same lookup pattern as adminRefusal.
    return it == questions().cend() ? nullptr : &*it;
}

}  // namespace MainMenuChecks
