/*
 * Registers three long-lived forms with the catalog: card issue, the introducer picker and the
 * member import. The card issue form gets its Links as lambdas that look up or create the other
 * forms through the catalog only when a button or a save needs them, so none of them is touched
 * while registering. The catalog and the context are captured by reference and must outlive the
 * form.
 */
#include "members/cardissue/registercardissueforms.h"

#include <memory>

#include "members/cardissue/daorufrm.h"
#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardissue/xuankahaofrm.h"
#include "members/records/xinhuiyuanfrm.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"

void registerCardIssueForms(FormCatalog& catalog) {
    catalog.addLongLived(
        31, QStringLiteral("xinkafafang"), [&catalog](Context& context, QWidget* owner) {
            Txinkafafang::Links links;
            // Without a frame nothing happens. A member file already open under the card issue
            // caption is brought forward; otherwise one is created in the frame and opened as a
            // child.
            links.showMemberFile = [&catalog, &context] {
                if (!context.frame) return;
                const QString caption = Txinhuiyuan::cardIssueCaption();
                if (context.frame->ActivateChildByCaption(caption)) return;
                if (QWidget* file = catalog.create(QStringLiteral("Txinhuiyuan"), context,
                                                   context.frame->frameWidget()))
                    context.frame->openChild(file, caption);
            };
            links.showTypes = [&catalog, &context, owner] {
                // The type list is made anew on each click and deleted by the unique_ptr once its
                // modal run ends; a widget that is not a QDialog is deleted without being shown.
                const std::unique_ptr<QWidget> types(
                    catalog.create(QStringLiteral("Tleibie"), context, owner));
                if (auto* dialog = qobject_cast<QDialog*>(types.get())) execOver(*dialog);
            };
            links.showImport = [&catalog] {
                if (auto* dialog = catalog.instance<QDialog>(QStringLiteral("daoru")))
                    execOver(*dialog);
            };
            // The long-lived picker is fetched on each call rather than held by the form.
            links.picker = [&catalog]() -> IntroducerPicker* {
                return catalog.instance<Txuankahao>(QStringLiteral("xuankahao"));
            };
            return new Txinkafafang(context, std::move(links), owner);
        });
    catalog.addLongLived(39, QStringLiteral("xuankahao"),
                         [](Context&, QWidget* owner) { return new Txuankahao(owner); });
    catalog.addLongLived(46, QStringLiteral("daoru"), [](Context& context, QWidget* owner) {
        return new Tdaoru(context, owner);
    });
}
