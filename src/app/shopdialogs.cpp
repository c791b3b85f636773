#include "app/shopdialogs.h"

#include <QDialog>

#include "orders/payment/buxianjinfrm.h"
#include "orders/payment/mimafrm.h"
#include "shell/common/formcatalog.h"

namespace {

template <class Dialog>
Dialog* instance(const FormCatalog& catalog, const char* name) {
    return qobject_cast<Dialog*>(catalog.instance(QString::fromLatin1(name)));
}

}  // namespace

std::optional<ParameterDialogs::CardPasswordEntry> ShopDialogs::cardPassword() {
    auto* dialog = instance<Tmima>(catalog_, "mima");
    if (!dialog) return std::nullopt;
    dialog->exec();
    if (dialog->passwordSetupRequested()) return CardPasswordEntry{{}, true};
    if (!dialog->confirmed()) return std::nullopt;
    return CardPasswordEntry{dialog->enteredPassword(), false};
}

std::optional<QString> ShopDialogs::cashTopUp(const QString& shortfall) {
    auto* dialog = instance<Tbuxianjin>(catalog_, "buxianjin");
    if (!dialog) return std::nullopt;
    dialog->setShortfallAmount(shortfall);
    dialog->exec();
    if (!dialog->confirmed()) return std::nullopt;
    return dialog->cash();
}

void ShopDialogs::cardRules() {
    if (auto* dialog = instance<QDialog>(catalog_, "huiyuancanshu")) dialog->exec();
}
