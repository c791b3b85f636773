/*
 * Registers the five points forms with the catalog as long-lived entries. Each entry has a number,
 * an object name and a factory that builds the dialog from the context and the owner widget. The
 * names songjifen and xiangxijilu match the object names those two dialogs set on themselves.
 */
#include "members/points/registerpointsforms.h"

#include "members/points/dangejifenfrm.h"
#include "members/points/duihuanfrm.h"
#include "members/points/jifencanshufrm.h"
#include "members/points/songjifenfrm.h"
#include "members/points/xiangxijilufrm.h"
#include "shell/common/formcatalog.h"

void registerPointsForms(FormCatalog& catalog) {
    catalog.addLongLived(34, QStringLiteral("dangejifen"), [](Context& context, QWidget* owner) {
        return new Tdangejifen(context, owner);
    });
    catalog.addLongLived(35, QStringLiteral("duihuan"), [](Context& context, QWidget* owner) {
        return new Tduihuan(context, owner);
    });
    catalog.addLongLived(36, QStringLiteral("songjifen"), [](Context& context, QWidget* owner) {
        return new Tsongjifen(context, owner);
    });
    catalog.addLongLived(37, QStringLiteral("xiangxijilu"), [](Context& context, QWidget* owner) {
        return new Txiangxijilu(context, owner);
    });
    catalog.addLongLived(38, QStringLiteral("jifencanshu"), [](Context& context, QWidget* owner) {
        return new Tjifencanshu(context, owner);
    });
}
