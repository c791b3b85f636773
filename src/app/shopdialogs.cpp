/*
 * Implements the parameter dialogs over the form catalogue. Each method looks its dialog up by
 * registered name, fills its inputs, runs it modally through execOver and reads its fields once it
 * closes. When the catalogue yields no dialog, the method gives the closed answer without showing
 * anything: no value, false, or nothing at all.
 */
#include "app/shopdialogs.h"

#include <QDialog>

#include "orders/payment/buxianjinfrm.h"
#include "orders/payment/mimafrm.h"
#include "orders/receiving/shoujiantishifrm.h"
#include "orders/receiving/zhaolingfrm.h"
#include "orders/returns/qiankuantishifrm.h"
#include "platform/ui/shownover.h"
#include "shell/common/formcatalog.h"

namespace {

// Converts the Latin-1 name and asks the catalogue for the instance of that type. Null means
// nothing usable is registered under the name.
template <class Dialog>
Dialog* instance(const FormCatalog& catalog, const char* name) {
    return catalog.instance<Dialog>(QString::fromLatin1(name));
}

}  // namespace

std::optional<ParameterDialogs::CardPasswordEntry> ShopDialogs::cardPassword() {
    auto* dialog = instance<Tmima>(catalog_, "mima");
    if (!dialog) return std::nullopt;
    execOver(*dialog);
    // A password-setup request wins over confirmation. It returns an empty password with the setup
    // flag, whether or not the dialog was confirmed.
    if (dialog->passwordSetupRequested()) return CardPasswordEntry{{}, true};
    if (!dialog->confirmed()) return std::nullopt;
    return CardPasswordEntry{dialog->enteredPassword(), false};
}

std::optional<QString> ShopDialogs::cashTopUp(const QString& shortfall) {
    auto* dialog = instance<Tbuxianjin>(catalog_, "buxianjin");
    if (!dialog) return std::nullopt;
    dialog->setShortfallAmount(shortfall);
    execOver(*dialog);
    if (!dialog->confirmed()) return std::nullopt;
    return dialog->cash();
}

void ShopDialogs::cardRules() {
    if (auto* dialog = instance<QDialog>(catalog_, "huiyuancanshu")) execOver(*dialog);
}

bool ShopDialogs::confirmReceipt(const ReceiptSummary& summary) {
    auto* dialog = instance<Tshoujiantishi>(catalog_, "shoujiantishi");
    if (!dialog) return false;
    dialog->setSummary(summary);
    execOver(*dialog);
    return dialog->confirmed();
}

void ShopDialogs::showChange(const QString& amountDue) {
    auto* dialog = instance<Tzhaoling>(catalog_, "zhaoling");
    if (!dialog) return;
    dialog->setAmountDue(amountDue);
    execOver(*dialog);
}

std::optional<ParameterDialogs::DebtChoice> ShopDialogs::debtPrompt() {
    auto* dialog = instance<Tqiankuantishi>(catalog_, "qiankuantishi");
    if (!dialog) return std::nullopt;
    execOver(*dialog);
    if (!dialog->confirmed()) return std::nullopt;
    // Only the exact text 不收 leaves the amount as debt. Any other confirmed choice collects it.
    return dialog->collectChoice() == QStringLiteral("不收") ? DebtChoice::LeaveAsDebt
                                                             : DebtChoice::Collect;
}
