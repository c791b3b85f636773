/*
 * Sets up the item catalogue's import from an Excel sheet on the shared SheetImportForm. The setup
 * gives its caption, the instruction lines, the success text and the path of the guide document.
 * It also carries the caller's refresh callback and an import callback that runs
 * ItemCatalogue::importSheet for the chosen file and sheet.
 */
#include "shell/catalogues/daoru1frm.h"

#include "shell/catalogues/itemcatalogue.h"
#include "shell/common/context.h"

namespace {

SheetImportForm::Setup catalogueSetup(Context& ctx, std::function<void()> refreshList) {
    SheetImportForm::Setup setup;
    setup.caption = QStringLiteral("批量导入服务项目/物品名称/价格");
    setup.instructions = {
        QStringLiteral("  1、可以从EXCEL文件中批量导入服务项目/物品名称/价格。"),
        QStringLiteral(
            "  2、EXCEL文件的格式请严格按照软件安装目录下的“服务项目.xls”文件的格式编辑，"),
        QStringLiteral("否则格式不正确，无法导入。")};
    setup.successText = QStringLiteral("从EXCEL批量导入服务项目/物品名称/价格成功!");
    // The callback holds the Context by reference, so the context must outlive the form. Each run
    // builds a fresh ItemCatalogue, and the row count it returns is dropped.
    setup.importSheet = [&ctx](const QString& path, const QString& sheet) {
        ItemCatalogue(ctx).importSheet(path, sheet);
    };
    setup.refresh = std::move(refreshList);
    setup.guidePath = ctx.paths.shareFile(QStringLiteral("转换表格为2003格式.DOC"));
    return setup;
}

}  // namespace

// catalogueSetup runs as an argument before the base class is constructed, and the refresh
// callback is moved through it.
Tdaoru1::Tdaoru1(Context& context, std::function<void()> refreshList, QWidget* parent)
    : SheetImportForm(context.prompt, context.desktop,
                      catalogueSetup(context, std::move(refreshList)), parent) {
    setObjectName(QStringLiteral("daoru1"));
}
