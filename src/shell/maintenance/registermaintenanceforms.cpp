/*
 * Registers the maintenance forms and commands with the catalog: the long-lived backup reminder,
 * the Tzhengli class, the backup, restore and initialisation commands, and the backup at close.
 * The manual backup shares one start day with the reminder's creation through a captured shared
 * pointer.
 */
#include "shell/maintenance/registermaintenanceforms.h"

#include <memory>

#include "platform/ui/guard.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"
#include "shell/maintenance/beifentishifrm.h"
#include "shell/maintenance/databaseinitialisation.h"
#include "shell/maintenance/shopbackup.h"
#include "shell/maintenance/zhenglifrm.h"

void registerMaintenanceForms(FormCatalog& catalog) {
    // The manual backup's preset file name is the day the program started: taken when
    // the long-lived forms are created with the main window, or at the first backup.
    auto startDay = std::make_shared<QDate>();
    // The shared_ptr gives every copy of this lambda the same date. An invalid date means it has
    // not been taken yet, so the first caller fixes it. For example, a program started before
    // midnight and backed up after it still offers the start day.
    auto noteStartDay = [startDay](const Context& context) {
        if (!startDay->isValid()) *startDay = context.clock.today();
        return *startDay;
    };

    catalog.addLongLived(30, QStringLiteral("beifentishi"),
                         [noteStartDay](Context& context, QWidget* owner) -> QWidget* {
                             noteStartDay(context);
                             return new Tbeifentishi(context.paths.backupFolder(), owner);
                         });
    catalog.addClass(QStringLiteral("Tzhengli"),
                     [](Context& context, QWidget*) -> QWidget* { return new Tzhengli(context); });

    catalog.addCommand(QStringLiteral("N3"), [noteStartDay](Context& context, QWidget*) {
        guarded(context.prompt, [&] { ShopBackup(context).manualBackup(noteStartDay(context)); });
    });
    catalog.addCommand(QStringLiteral("N12"), [](Context& context, QWidget*) {
        bool tried = false;
        guarded(context.prompt, [&] { tried = ShopBackup(context).restore(); });
        // restore returns true whether the restore succeeded or failed once it got past its
        // checks, so the program ends in both cases. A refusal, a cancel or a thrown error leaves
        // tried false and the program running.
        if (tried && context.frame) context.frame->terminate();
    });
    catalog.addCommand(QStringLiteral("N4"), [](Context& context, QWidget*) {
        bool done = false;
        guarded(context.prompt, [&] { done = DatabaseInitialisation(context).run().done(); });
        if (done && context.frame) context.frame->terminate();
    });
    catalog.addCommand(QStringLiteral("closeBackup"), [&catalog](Context& context, QWidget*) {
        ShopBackup(context).atClose([&catalog]() -> QString {
            auto* reminder = catalog.instance<Tbeifentishi>(QStringLiteral("beifentishi"));
            // With no reminder instance the answer is the default "不备份", so atClose does nothing
            // more after the automatic backup.
            return reminder ? reminder->ask() : QStringLiteral("不备份");
        });
    });
}
