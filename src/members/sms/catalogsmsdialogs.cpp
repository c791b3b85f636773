/*
 * Backs the member file's SMS commands with the long-lived dialogs the catalogue holds. Each call
 * fetches its dialog by name, prepares it, runs it modally and reads the result back. A dialog the
 * catalogue does not have stops the command with an exception rather than a null dereference.
 */
#include "members/sms/catalogsmsdialogs.h"

#include <QPlainTextEdit>
#include <stdexcept>

#include "members/sms/duanxinhuiyuanfrm.h"
#include "members/sms/duanxinneirongfrm.h"
#include "members/sms/tixingbiaozhunfrm.h"
#include "platform/ui/shownover.h"
#include "shell/common/formcatalog.h"

namespace {

template <class Form>
Form& instance(FormCatalog& catalog, const char* name) {
    // The template argument and the name must agree: catalog.instance<Form> is asked for that type
    // under that name.
    auto* form = catalog.instance<Form>(QString::fromLatin1(name));
    // The exception message carries the form's name.
    if (!form) throw std::logic_error(std::string("long-lived form missing: ") + name);
    return *form;
}

}  // namespace

std::unique_ptr<MemberSmsDialogs> MemberSmsDialogs::fromCatalog(FormCatalog& catalog) {
    return std::make_unique<CatalogSmsDialogs>(catalog);
}

std::optional<QString> CatalogSmsDialogs::messageBody(const QString& prefill) {
    auto& dialog = instance<Tduanxinneirong>(catalog_, "duanxinneirong");
    dialog.memo()->setPlainText(prefill);
    execOver(dialog);
    const QString text = dialog.memo()->toPlainText().trimmed();
    // Whitespace alone counts as empty, so a confirmed memo of "  " still gives nullopt, as does
    // any close other than "确定".
    if (text.isEmpty() || !dialog.confirmed()) return std::nullopt;
    return text;
}

QString CatalogSmsDialogs::threshold() {
    auto& dialog = instance<Ttixingbiaozhun>(catalog_, "tixingbiaozhun");
    execOver(dialog);
    // Read after the dialog has closed, so it is the value the user left.
    return dialog.threshold();
}

void CatalogSmsDialogs::pickAndSend(const QList<SmsMemberRow>& rows, const QString& message) {
    auto& picker = instance<Tduanxinhuiyuan>(catalog_, "duanxinhuiyuan");
    // The rows and the message are set before the picker runs, so its show and its send both see
    // them.
    picker.setRows(rows, message);
    execOver(picker);
}
