/*
 * Registers the recharge form and the two card journal windows in the form catalog by class name;
 * each factory builds the window without a parent.
 */
#include "members/recharge/registerrechargeforms.h"

#include "members/recharge/cardjournalwindow.h"
#include "members/recharge/chongzhifrm.h"
#include "shell/common/formcatalog.h"

void registerRechargeForms(FormCatalog& catalog) {
    // MDI children: the main window gives them their frame, so the owner is unused.
    catalog.addClass(QStringLiteral("Tchongzhi"),
                     [](Context& context, QWidget*) -> QWidget* { return new Tchongzhi(context); });
    // Both journal names open the same CardJournalWindow; only the Journal value passed in
    // differs.
    catalog.addClass(QStringLiteral("Tchongzhijilu"), [](Context& context, QWidget*) -> QWidget* {
        return new CardJournalWindow(context, CardJournal::Journal::Recharges);
    });
    catalog.addClass(QStringLiteral("Tshuakajilu"), [](Context& context, QWidget*) -> QWidget* {
        return new CardJournalWindow(context, CardJournal::Journal::CardPayments);
    });
}
