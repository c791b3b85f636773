#include "shell/registershellforms.h"

#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/guanyufrm.h"

void registerShellForms(FormCatalog& catalog) {
    catalog.addClass(QStringLiteral("Tguanyu"), [](Context& context, QWidget* owner) -> QWidget* {
        return new Tguanyu(context.paths.shareFile(QStringLiteral("image/001.jpg")), owner);
    });
}
