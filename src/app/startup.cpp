#include "app/startup.h"

#include <QApplication>

#include "app/applicationsetup.h"
#include "app/quitatlogin.h"
#include "app/shopprogram.h"
#include "goods/registergoodsforms.h"
#include "members/registermembersforms.h"
#include "orders/registerordersforms.h"
#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/print/systemprintbackend.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/captionroom.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/widgetprompt.h"
#include "reports/registerreportsforms.h"
#include "shell/frame/registershellforms.h"
#include "shell/maintenance/seeddata.h"

namespace Startup {

QString connectionErrorText() { return QStringLiteral("无法连接到指定的数据库！请重试！"); }
QString connectionErrorCaption() { return QStringLiteral("错误"); }

std::unique_ptr<ShopDatabase> connectDatabase(TDM1& dm, const ShopPaths& paths, QString* reason,
                                              Prompt* prompt) {
    auto database = std::make_unique<ShopDatabase>(dm.ADOConnection1(), paths);
    // The window shows only when an upgrade takes long enough to call back.
    std::unique_ptr<Prompt::Progress> progress;
    if (prompt)
        database->whileUpgrading([&progress, prompt] {
            if (!progress) progress = prompt->progress(QStringLiteral("正在升级数据库，请稍候……"));
            progress->step(0, 0);
        });
    try {
        database->open(&SeedData::writeFirstStart);
    } catch (const ShopDatabase::Refused& refused) {
        if (reason) *reason = refused.reason;
        return nullptr;
    }
    database->whileUpgrading({});
    return database;
}

void registerAllForms(FormCatalog& catalog) {
    registerShellForms(catalog);
    registerMembersForms(catalog);
    registerOrdersForms(catalog);
    registerGoodsForms(catalog);
    registerReportsForms(catalog);
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("laundryshop"));
    ApplicationSetup::installQtChinese(app);
    CaptionRoom::install(app);
    QuitAtLogin::installIfAsked(&app);
    CounterKeys::install(&app);
    // The application title (applicationTitle()) captions the plain error box; it is
    // not set as the display name, which X11 would append to every window caption.

    // A second start in the same session ends here, silently.
    SingleInstance instance;
    if (!instance.acquire()) return 0;

    const ShopPaths paths = ShopPaths::fromEnvironment();
    ApplicationSetup::setProgramIcon(paths);
    WidgetPrompt prompt;
    SystemClock clock;
    SystemDesktop desktop;
    // Declared before the program, so it outlives the forms that print through the
    // context while they are destroyed.
    SystemPrintBackend printer;
    const std::unique_ptr<ShopProgram> program =
        ShopProgram::start(paths, prompt, clock, desktop, &registerAllForms);
    if (!program) return 1;

    printer.setPreviewParent(&program->main());
    program->context().print = &printer;

    prompt.setParent(&program->main());
    program->main().showMaximized();
    return QApplication::exec();
}

}  // namespace Startup
