/*
 * Registers the four SMS dialogs with the form catalog, each under a fixed number and name and as
 * long-lived. Each entry has a factory that builds the dialog under the given owner. The first two
 * dialogs also receive the context; the last two use only the owner.
 */
#include "members/sms/registersmsforms.h"

#include "members/sms/duanxinfrm.h"
#include "members/sms/duanxinhuiyuanfrm.h"
#include "members/sms/duanxinneirongfrm.h"
#include "members/sms/tixingbiaozhunfrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

void registerSmsForms(FormCatalog& catalog) {
    catalog.addLongLived(40, QStringLiteral("duanxin"), [](Context& context, QWidget* owner) {
        return new Tduanxin(context, owner);
    });
    catalog.addLongLived(
        41, QStringLiteral("duanxinhuiyuan"),
        [](Context& context, QWidget* owner) { return new Tduanxinhuiyuan(context, owner); });
    catalog.addLongLived(42, QStringLiteral("duanxinneirong"),
                         [](Context&, QWidget* owner) { return new Tduanxinneirong(owner); });
    catalog.addLongLived(43, QStringLiteral("tixingbiaozhun"),
                         [](Context&, QWidget* owner) { return new Ttixingbiaozhun(owner); });
}
