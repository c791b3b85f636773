/*
 * Registers every member form with the form catalogue. The record forms are registered here, and
 * the SMS, points, card issue, card loss and recharge forms through their own register functions.
 * Forms that need another form look it up in the catalogue only when they are built or used,
 * through lambdas that capture the catalogue by reference. The catalogue must therefore outlive
 * every form it creates.
 */
#include "members/registermembersforms.h"

#include <memory>

#include "members/cardissue/registercardissueforms.h"
#include "members/cardloss/registercardlossforms.h"
#include "members/points/registerpointsforms.h"
#include "members/recharge/registerrechargeforms.h"
#include "members/records/kaleibiexiugaifrm.h"
#include "members/records/leibiefrm.h"
#include "members/records/xinhuiyuanfrm.h"
#include "members/records/xiugaihuiyuanfrm.h"
#include "members/sms/membersmsmenu.h"
#include "members/sms/registersmsforms.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

namespace {

void registerRecordForms(FormCatalog& catalog) {
    // The type edit dialog is looked up at each call, so the forms that take it get the long-lived
    // instance the catalogue holds at that moment.
    auto typeEditDialog = [&catalog] {
        return catalog.instance<Tkaleibiexiugai>(QStringLiteral("kaleibiexiugai"));
    };
    catalog.addLongLived(
        4, QStringLiteral("xiugaihuiyuan"), [typeEditDialog](Context& context, QWidget* owner) {
            // "设置会员类型" shows the type list, created and freed.
            auto openTypes = [&context, typeEditDialog, owner] {
                // A new type list is made for each press of "设置会员类型", runs modally, and is freed
                // when the lambda returns.
                const auto list = std::make_unique<Tleibie>(context, typeEditDialog(), owner);
                execOver(*list);
            };
            return new Txiugaihuiyuan(context, openTypes, owner);
        });
    catalog.addLongLived(6, QStringLiteral("kaleibiexiugai"), [](Context& context, QWidget* owner) {
        return new Tkaleibiexiugai(context, owner);
    });
    // Tleibie is also created by class name, with the same long-lived type edit dialog.
    catalog.addClass(QStringLiteral("Tleibie"),
                     [typeEditDialog](Context& context, QWidget* owner) -> QWidget* {
                         return new Tleibie(context, typeEditDialog(), owner);
                     });
    catalog.addClass(
        QStringLiteral("Txinhuiyuan"), [&catalog](Context& context, QWidget* owner) -> QWidget* {
            Q_UNUSED(owner);  // an MDI child: the main window gives it its frame
            return new Txinhuiyuan(
                context, Txinhuiyuan::menuCaption(),
                [&catalog] {
                    return catalog.instance<Txiugaihuiyuan>(QStringLiteral("xiugaihuiyuan"));
                },
                MemberSmsDialogs::fromCatalog(catalog));
        });
}

}  // namespace

void registerMembersForms(FormCatalog& catalog) {
    registerRecordForms(catalog);
    registerSmsForms(catalog);
    registerPointsForms(catalog);
    registerCardIssueForms(catalog);
    registerCardLossForms(catalog);
    registerRechargeForms(catalog);
}
