/*
 * Registers the shell's forms with the catalog: two long-lived ones under a number and a name, and
 * five created by class name. Each comes with a factory that builds the form for the given context
 * and owner.
 */
#include "shell/registershellforms.h"

#include "shell/beijingfrm.h"
#include "shell/changyongcaozuofrm.h"
#include "shell/common/formcatalog.h"
#include "shell/huiyuancanshufrm.h"
#include "shell/shezhineirongfrm.h"
#include "shell/tanchushezhifrm.h"
#include "shell/xiepaifrm.h"
#include "shell/yewuyuanfrm.h"

void registerShellForms(FormCatalog& catalog) {
    catalog.addLongLived(12, QStringLiteral("xiepai"), [](Context& context, QWidget* owner) {
        return new Txiepai(context, owner);
    });
    catalog.addLongLived(22, QStringLiteral("huiyuancanshu"), [](Context& context, QWidget* owner) {
        return new Thuiyuancanshu(context, owner);
    });
    catalog.addClass(QStringLiteral("Tyewuyuan"), [](Context& context, QWidget* owner) {
        return new Tyewuyuan(context, owner);
    });
    catalog.addClass(QStringLiteral("Tbeijing"),
                     [](Context& context, QWidget* owner) { return new Tbeijing(context, owner); });
    // Only this factory captures the catalog, and it does so by reference, so it relies on the
    // catalog that holds it still being alive whenever it runs.
    catalog.addClass(QStringLiteral("Tshezhineirong"),
                     [&catalog](Context& context, QWidget* owner) {
                         return new Tshezhineirong(context, catalog, owner);
                     });
    catalog.addClass(QStringLiteral("Tchangyongcaozuo"), [](Context& context, QWidget* owner) {
        return new Tchangyongcaozuo(context, owner);
    });
    catalog.addClass(QStringLiteral("Ttanchushezhi"), [](Context& context, QWidget* owner) {
        return new Ttanchushezhi(context, owner);
    });
}
