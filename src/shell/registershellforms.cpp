#include "shell/registershellforms.h"

#include "shell/caozuorenyuan.h"
#include "shell/common/formcatalog.h"
#include "shell/guaqi.h"
#include "shell/login.h"
#include "shell/xinzengcaozuorenyuan.h"
#include "shell/xiugaicaozuoyuan.h"
#include "shell/xiugaimima.h"

void registerShellForms(FormCatalog& catalog) {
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
        return new Tcaozuorenyuan(c, [&catalog] {
            return qobject_cast<Txiugaicaozuoyuan*>(
                catalog.instance(QStringLiteral("xiugaicaozuoyuan")));
        });
    });
    catalog.addClass(QStringLiteral("Txinzengcaozuorenyuan"),
                     [](Context& c, QWidget*) { return new Txinzengcaozuorenyuan(c); });
}
