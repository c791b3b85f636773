/*
 * Registers the report forms with the FormCatalog. Numbered forms go in with addLongLived (number,
 * name, factory) and the others by class name with addClass. Every factory receives the Context
 * and an owner widget and decides for itself whether to use the owner. The factories that build
 * Tbaobiao and Tyewuyilan capture the catalog by reference, so the catalog must outlive every call
 * to them.
 */
#include "reports/registerreportsforms.h"

#include "reports/activity/huoyuetongjifrm.h"
#include "reports/cashbook/chichufrm.h"
#include "reports/cashbook/zhichubaobiaofrm.h"
#include "reports/collection/baobiaofrm.h"
#include "reports/collection/jiezhangdanfrm.h"
#include "reports/collection/weifutongjifrm.h"
#include "reports/overview/yewuyilanfrm.h"
#include "reports/performance/yejifrm.h"
#include "reports/records/chedanlishifrm.h"
#include "reports/records/danlishifrm.h"
#include "reports/records/wanshanfrm.h"
#include "reports/records/wanshanitemeditor.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

void registerReportsForms(FormCatalog& catalog) {
    catalog.addLongLived(26, QStringLiteral("huoyuetongji"), [](Context& context, QWidget* owner) {
        return new Thuoyuetongji(context, owner);
    });
    catalog.addLongLived(27, QStringLiteral("weifutongji"), [](Context& context, QWidget* owner) {
        return new Tweifutongji(context, owner);
    });
    catalog.addLongLived(44, QStringLiteral("jiezhangdan"), [](Context& context, QWidget* owner) {
        return new Tjiezhangdan(context, owner);
    });
    catalog.addClass(QStringLiteral("Tchichu"),
                     [](Context& context, QWidget* owner) { return new Tchichu(context, owner); });
    catalog.addClass(QStringLiteral("Tzhichubaobiao"), [](Context& context, QWidget* owner) {
        return new Tzhichubaobiao(context, owner);
    });
    // Twanshan is built from the owner alone; the context is not passed on.
    catalog.addLongLived(32, QStringLiteral("wanshan"), [](Context& context, QWidget* owner) {
        Q_UNUSED(context);  // an editor of values: it reads and writes nothing
        return new Twanshan(owner);
    });
    catalog.addClass(QStringLiteral("Tyiji"), [](Context& context, QWidget* owner) {
        Q_UNUSED(owner);  // modal with no owner, centred on the desktop
        return new Tyiji(context);
    });
    // Tbaobiao gets the catalog itself, captured by reference, for the forms it opens in turn.
    catalog.addClass(QStringLiteral("Tbaobiao"), [&catalog](Context& context, QWidget* owner) {
        Q_UNUSED(owner);  // an MDI child: the main window gives it its frame
        return new Tbaobiao(context, catalog);
    });
    catalog.addClass(QStringLiteral("Tdanlishi"), [](Context& context, QWidget* owner) {
        Q_UNUSED(owner);  // an MDI child: the main window gives it its frame
        return new Tdanlishi(context);
    });
    catalog.addClass(QStringLiteral("Tchedanlishi"), [](Context& context, QWidget* owner) {
        Q_UNUSED(owner);
        return new Tchedanlishi(context);
    });
    // The window needs the editor when it is constructed, so the editor is made first without a
    // parent. It is then reparented to the window, which deletes it as a Qt child when the window
    // goes.
    catalog.addClass(QStringLiteral("Tyewuyilan"), [&catalog](Context& context, QWidget* owner) {
        Q_UNUSED(owner);
        auto* editor = new WanshanItemEditor(context, catalog);
        auto* window = new Tyewuyilan(context, editor);
        editor->setParent(window);
        return window;
    });
}
