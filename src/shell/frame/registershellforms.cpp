/*
 * Fills the form catalogue with factories for the shell's own forms, grouped by subsystem.
 * addClass registers a factory under a class name, and addLongLived registers one under a number
 * and an instance name. Both kinds of name match the targets in MainMenuTable, such as "Tbeijing"
 * or "xiepai". Some factories capture the catalogue by reference, either to hand it to a form or
 * to fetch another long-lived instance through catalog.instance. The catalogue must therefore
 * outlive every form those factories create.
 */
#include "shell/frame/registershellforms.h"

#include "shell/catalogues/meixieleixingfrm.h"
#include "shell/catalogues/xiangmufrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/catalogues/yewuyuanfrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/guanyufrm.h"
#include "shell/maintenance/registermaintenanceforms.h"
#include "shell/operators/caozuorenyuan.h"
#include "shell/operators/guaqi.h"
#include "shell/operators/login.h"
#include "shell/operators/xinzengcaozuorenyuan.h"
#include "shell/operators/xiugaicaozuoyuan.h"
#include "shell/operators/xiugaimima.h"
#include "shell/settings/beijingfrm.h"
#include "shell/settings/changyongcaozuofrm.h"
#include "shell/settings/dayinshezhifrm.h"
#include "shell/settings/huiyuancanshufrm.h"
#include "shell/settings/shezhineirongfrm.h"
#include "shell/settings/tanchushezhifrm.h"
#include "shell/tags/xiepaifrm.h"

namespace {

void registerMainWindowForms(FormCatalog& catalog) {
    catalog.addClass(QStringLiteral("Tguanyu"), [](Context& context, QWidget* owner) -> QWidget* {
        // The about box's image path is resolved through the shipped files each time the form is
        // created.
        return new Tguanyu(context.paths.shareFile(QStringLiteral("image/001.jpg")), owner);
    });
}

void registerSettingsForms(FormCatalog& catalog) {
    catalog.addLongLived(22, QStringLiteral("huiyuancanshu"), [](Context& context, QWidget* owner) {
        return new Thuiyuancanshu(context, owner);
    });
    catalog.addClass(QStringLiteral("Tbeijing"),
                     [](Context& context, QWidget* owner) { return new Tbeijing(context, owner); });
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
    catalog.addClass(QStringLiteral("Tdayinshezhi"),
                     [](Context& context, QWidget* owner) -> QWidget* {
                         return new Tdayinshezhi(context, owner);
                     });
}

void registerTagAndSalespeopleForms(FormCatalog& catalog) {
    // "xiepai" is the ShowModal target of the N5 menu item.
    catalog.addLongLived(12, QStringLiteral("xiepai"), [](Context& context, QWidget* owner) {
        return new Txiepai(context, owner);
    });
    catalog.addClass(QStringLiteral("Tyewuyuan"), [](Context& context, QWidget* owner) {
        return new Tyewuyuan(context, owner);
    });
}

void registerOperatorForms(FormCatalog& catalog) {
    catalog.addLongLived(11, QStringLiteral("xiugaicaozuoyuan"), [](Context& c, QWidget* owner) {
        return new Txiugaicaozuoyuan(c, owner);
    });
    catalog.addLongLived(20, QStringLiteral("loginform"),
                         [](Context& c, QWidget* owner) { return new Tloginform(c, owner); });
    catalog.addClass(QStringLiteral("Tguaqi"),
                     [](Context& c, QWidget* owner) { return new Tguaqi(c, owner); });
    catalog.addClass(QStringLiteral("Txiugaimima"),
                     [](Context& c, QWidget*) { return new Txiugaimima(c); });
    catalog.addClass(QStringLiteral("Tcaozuorenyuan"), [&catalog](Context& c, QWidget*) {
        // Tcaozuorenyuan receives a callable instead of the instance, so "xiugaicaozuoyuan" is
        // looked up only when that form calls it.
        return new Tcaozuorenyuan(c, [&catalog] {
            return catalog.instance<Txiugaicaozuoyuan>(QStringLiteral("xiugaicaozuoyuan"));
        });
    });
    catalog.addClass(QStringLiteral("Txinzengcaozuorenyuan"),
                     [](Context& c, QWidget*) { return new Txinzengcaozuorenyuan(c); });
}

void registerCatalogueForms(FormCatalog& catalog) {
    catalog.addLongLived(13, QStringLiteral("xiugaileixing"), [](Context& context, QWidget* owner) {
        return new Txiugaileixing(context, owner);
    });
    catalog.addClass(
        QStringLiteral("Tmeixieleixing"), [&catalog](Context& context, QWidget* owner) {
            // The long-lived "xiugaileixing" instance is fetched each time a Tmeixieleixing is
            // created, not at registration.
            auto* modify = catalog.instance<Txiugaileixing>(QStringLiteral("xiugaileixing"));
            return new Tmeixieleixing(context, modify, owner);
        });
    catalog.addClass(QStringLiteral("Txiangmu"), [](Context& context, QWidget* owner) {
        Q_UNUSED(owner);  // an MDI child: the main window gives it its frame
        return new Txiangmu(context);
    });
}

}  // namespace

// Registration only stores factories; the instance lookups inside them run later, when the forms
// are created.
void registerShellForms(FormCatalog& catalog) {
    registerMainWindowForms(catalog);
    registerOperatorForms(catalog);
    registerCatalogueForms(catalog);
    registerMaintenanceForms(catalog);
    registerSettingsForms(catalog);
    registerTagAndSalespeopleForms(catalog);
}
