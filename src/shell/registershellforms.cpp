#include "shell/registershellforms.h"

#include "shell/common/formcatalog.h"
#include "shell/dayinshezhifrm.h"

void registerShellForms(FormCatalog& catalog) {
    catalog.addClass(QStringLiteral("Tdayinshezhi"),
                     [](Context& context, QWidget* owner) -> QWidget* {
                         return new Tdayinshezhi(context, owner);
                     });
}
