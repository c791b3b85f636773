/*
 * Defines the four word lists as function-local statics. Each is built once on its first call and
 * then shared by reference. They use positional aggregate initialisation, so each list of fourteen
 * strings follows the struct's field order. That order is: table, gridTitle, tabCaption,
 * addButton, deleteOneButton, deleteAllButton, deleteOneQuestion, deleteAllQuestion,
 * deleteAllDone, dialogCaption, nameLabel, emptyName, duplicate and saved. all() hands out
 * pointers to the four in tab order.
 */
#include "shell/catalogues/attributelist.h"

const AttributeList& AttributeList::colours() {
    // A function-local static lives until the program ends. The const AttributeList references
    // that AttributeAddDialog and AttributeCatalogue keep therefore stay valid. Since C++11 its
    // first construction is also made once even across threads.
    static const AttributeList list{QStringLiteral("服装颜色"),
                                    QStringLiteral("颜色"),
                                    QStringLiteral("颜色设置"),
                                    QStringLiteral("新增颜色"),
                                    QStringLiteral("删除单个颜色"),
                                    QStringLiteral("删除全部颜色"),
                                    QStringLiteral("确实要删除选中的颜色？该操作不可恢复！"),
                                    QStringLiteral("确实要删除全部颜色？该操作不可恢复！"),
                                    QStringLiteral("服装颜色全部删除！"),
                                    QStringLiteral("新增颜色"),
                                    QStringLiteral("颜色"),
                                    QStringLiteral("颜色不能为空！"),
                                    QStringLiteral("此颜色已经存在！"),
                                    QStringLiteral("新增颜色成功！")};
    return list;
}

const AttributeList& AttributeList::defects() {
    // The table, which is also the SQL name column, is 瑕疵, while every text shown says 备注(瑕疵); the
    // SQL uses only the first string.
    static const AttributeList list{QStringLiteral("瑕疵"),
                                    QStringLiteral("备注(瑕疵)"),
                                    QStringLiteral("备注(瑕疵)设置"),
                                    QStringLiteral("新增备注(瑕疵)"),
                                    QStringLiteral("删除单个备注(瑕疵)"),
                                    QStringLiteral("删除全部备注(瑕疵)"),
                                    QStringLiteral("确实要删除选中的备注(瑕疵)？该操作不可恢复！"),
                                    QStringLiteral("确实要删除全部备注(瑕疵)？该操作不可恢复！"),
                                    QStringLiteral("备注(瑕疵)全部删除！"),
                                    QStringLiteral("新增备注(瑕疵)"),
                                    QStringLiteral("备注(瑕疵)"),
                                    QStringLiteral("备注(瑕疵)不能为空！"),
                                    QStringLiteral("此备注(瑕疵)已经存在！"),
                                    QStringLiteral("新增备注(瑕疵)成功！")};
    return list;
}

const AttributeList& AttributeList::brands() {
    // For brands the table and grid title are the same text, as they are for accessories.
    static const AttributeList list{QStringLiteral("品牌"),
                                    QStringLiteral("品牌"),
                                    QStringLiteral("品牌设置"),
                                    QStringLiteral("新增品牌"),
                                    QStringLiteral("删除单个品牌"),
                                    QStringLiteral("删除全部品牌"),
                                    QStringLiteral("确实要删除选中的品牌？该操作不可恢复！"),
                                    QStringLiteral("确实要删除全部品牌？该操作不可恢复！"),
                                    QStringLiteral("品牌全部删除！"),
                                    QStringLiteral("新增品牌"),
                                    QStringLiteral("品牌"),
                                    QStringLiteral("品牌不能为空！"),
                                    QStringLiteral("此品牌已经存在！"),
                                    QStringLiteral("新增品牌成功！")};
    return list;
}

const AttributeList& AttributeList::accessories() {
    static const AttributeList list{QStringLiteral("附件"),
                                    QStringLiteral("附件"),
                                    QStringLiteral("附件设置"),
                                    QStringLiteral("新增附件"),
                                    QStringLiteral("删除单个附件"),
                                    QStringLiteral("删除全部附件"),
                                    QStringLiteral("确实要删除选中的附件？该操作不可恢复！"),
                                    QStringLiteral("确实要删除全部附件？该操作不可恢复！"),
                                    QStringLiteral("附件全部删除！"),
                                    QStringLiteral("新增附件"),
                                    QStringLiteral("附件"),
                                    QStringLiteral("附件不能为空！"),
                                    QStringLiteral("此附件已经存在！"),
                                    QStringLiteral("新增附件成功！")};
    return list;
}

// Calling all() builds any of the four not yet built, in the order colours, defects, brands,
// accessories.
QList<const AttributeList*> AttributeList::all() {
    return {&colours(), &defects(), &brands(), &accessories()};
}
