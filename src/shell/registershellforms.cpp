#include "shell/registershellforms.h"

#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/guanyufrm.h"
#include "shell/meixieleixingfrm.h"
#include "shell/xiangmufrm.h"
#include "shell/xiugaileixingfrm.h"

void registerShellForms(FormCatalog& catalog) {
    catalog.addClass(QStringLiteral("Tguanyu"), [](Context& context, QWidget* owner) -> QWidget* {
        return new Tguanyu(context.paths.shareFile(QStringLiteral("image/001.jpg")), owner);
    });
    catalog.addLongLived(13, QStringLiteral("xiugaileixing"), [](Context& context, QWidget* owner) {
        return new Txiugaileixing(context, owner);
    });
    catalog.addClass(
        QStringLiteral("Tmeixieleixing"), [&catalog](Context& context, QWidget* owner) {
            auto* modify =
                qobject_cast<Txiugaileixing*>(catalog.instance(QStringLiteral("xiugaileixing")));
            return new Tmeixieleixing(context, modify, owner);
        });
    catalog.addClass(QStringLiteral("Txiangmu"), [](Context& context, QWidget* owner) {
        Q_UNUSED(owner);  // an MDI child: the main window gives it its frame
        return new Txiangmu(context);
    });
}
