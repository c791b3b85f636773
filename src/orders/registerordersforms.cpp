/*
 * Registers every orders-area form with the form catalog as a factory that receives the context
 * and an owner widget. Long-lived forms get a number and an instance name, under which other code
 * fetches the one instance (the return desk fetches "fujianxinxi" this way). addClass entries are
 * known only by class name. registerOrdersForms runs the groups in a fixed sequence, with the
 * pickers first.
 */
#include "orders/registerordersforms.h"

#include "orders/debts/qiankuanjiezhangfrm.h"
#include "orders/factory/zhuanchufrm.h"
#include "orders/payment/buxianjinfrm.h"
#include "orders/payment/mimafrm.h"
#include "orders/pickers/pickerdesk.h"
#include "orders/pickers/receivingpicker.h"
#include "orders/receiving/paihaoshuomingfrm.h"
#include "orders/receiving/shoujiantishifrm.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/receiving/zhaolingfrm.h"
#include "orders/returns/fujianxinxifrm.h"
#include "orders/returns/qiankuantishifrm.h"
#include "orders/returns/quyifrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

namespace {

void registerPickers(FormCatalog& catalog) {
    // The pickers find the desk when they write into it, not when they are created:
    // some are created before it.
    const ReceivingPicker::DeskLookup desk = [&catalog] {
        // Resolved on every call, so it returns whatever is registered as "shouyi" at that moment.
        // The catalog is captured by reference and must outlive every picker.
        return catalog.instance<PickerDesk>(QStringLiteral("shouyi"));
    };
    // One long-lived ReceivingPicker per picker kind, each taking its number and instance name
    // from that kind's PickerConfig.
    for (PickerKind kind : allPickerKinds()) {
        const PickerConfig& config = PickerConfig::of(kind);
        catalog.addLongLived(config.startupOrder, config.instanceName,
                             [kind, desk, &catalog](Context& context, QWidget* owner) {
                                 return new ReceivingPicker(context, kind, catalog, desk, owner);
                             });
    }
}

void registerReceivingDesk(FormCatalog& catalog) {
    // Registered under "shouyi", the name the pickers' desk lookup asks for.
    catalog.addLongLived(19, QStringLiteral("shouyi"),
                         [&catalog](Context& context, QWidget* owner) {
                             return new Tshouyi(context, catalog, owner);
                         });
    // These dialogs take no context, so their factories ignore it.
    catalog.addLongLived(17, QStringLiteral("shoujiantishi"),
                         [](Context&, QWidget* owner) { return new Tshoujiantishi(owner); });
    catalog.addLongLived(25, QStringLiteral("zhaoling"),
                         [](Context&, QWidget* owner) { return new Tzhaoling(owner); });
    catalog.addLongLived(28, QStringLiteral("paihaoshuoming"),
                         [](Context&, QWidget* owner) { return new Tpaihaoshuoming(owner); });
}

// The card-payment dialogs every desk that takes a card payment shows.
void registerPaymentDialogs(FormCatalog& catalog) {
    catalog.addLongLived(18, QStringLiteral("mima"), [](Context& context, QWidget* owner) {
        return new Tmima(context, owner);
    });
    catalog.addLongLived(33, QStringLiteral("buxianjin"), [](Context& context, QWidget* owner) {
        return new Tbuxianjin(context, owner);
    });
}

void registerFactoryDesk(FormCatalog& catalog) {
    catalog.addLongLived(29, QStringLiteral("zhuanchu"), [](Context& context, QWidget* owner) {
        return new Tzhuanchu(context, owner);
    });
}

// The return desk and the two dialogs it keeps for the whole run.
void registerReturnDesk(FormCatalog& catalog) {
    // Registered by class name rather than as a long-lived instance. The factory hands the desk
    // the catalog, which it uses to fetch the "fujianxinxi" dialog registered just below.
    catalog.addClass(QStringLiteral("Tquyi"), [&catalog](Context& context, QWidget* owner) {
        return new Tquyi(context, catalog, owner);
    });
    catalog.addLongLived(16, QStringLiteral("qiankuantishi"),
                         [](Context&, QWidget* owner) { return new Tqiankuantishi(owner); });
    catalog.addLongLived(21, QStringLiteral("fujianxinxi"),
                         [](Context&, QWidget* owner) { return new Tfujianxinxi(owner); });
}

// Debt settlement: made for one use and freed by the main window.
void registerDebtSettlement(FormCatalog& catalog) {
    catalog.addClass(QStringLiteral("Tqiankuanjiezhang"), [](Context& context, QWidget* owner) {
        return new Tqiankuanjiezhang(context, owner);
    });
}

}  // namespace

// The pickers come before the desk they write into, which works only because registerPickers looks
// the desk up lazily.
void registerOrdersForms(FormCatalog& catalog) {
    registerPickers(catalog);
    registerReceivingDesk(catalog);
    registerPaymentDialogs(catalog);
    registerFactoryDesk(catalog);
    registerReturnDesk(catalog);
    registerDebtSettlement(catalog);
}
