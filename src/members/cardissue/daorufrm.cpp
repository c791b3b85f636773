/*
 * Builds the member import dialog by giving SheetImportForm a setup with its caption,
 * instructions, success text and the path of a guide file, and by handing each chosen file and
 * sheet to a MemberImportSheet on the shared context.
 */
#include "members/cardissue/daorufrm.h"

#include "members/cardissue/memberimportsheet.h"
#include "shell/common/context.h"

namespace {

SheetImportForm::Setup memberSetup(Context& ctx) {
    SheetImportForm::Setup setup;
    setup.caption = QStringLiteral("导入会员档案");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入会员档案。"),
        QStringLiteral(
            "  2、EXCEL文件的格式请严格按照软件安装目录下的“会员档案.xls”文件的格式编辑，"),
        QStringLiteral("否则格式不正确，无法导入。")};
    setup.successText = QStringLiteral("从EXCEL批量导入会员档案成功!");
    // The context is captured by reference, so it must outlive the form; each import builds a
    // fresh MemberImportSheet.
    setup.importSheet = [&ctx](const QString& path, const QString& sheet) {
        MemberImportSheet(ctx).importSheet(path, sheet);
    };
    setup.guidePath = ctx.paths.shareFile(QStringLiteral("转换表格为2003格式.DOC"));
    return setup;
}

}  // namespace

Tdaoru::Tdaoru(Context& context, QWidget* parent)
    : SheetImportForm(context.prompt, context.desktop, memberSetup(context), parent) {
    setObjectName(QStringLiteral("daoru"));
}
