#include "app/startup.h"

#include "goods/registergoodsforms.h"
#include "members/registermembersforms.h"
#include "orders/registerordersforms.h"
#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/ini/programsettings.h"
#include "platform/print/systemprintbackend.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/widgetprompt.h"
#include "reports/registerreportsforms.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/session.h"
#include "shell/mainfrm.h"
#include "shell/registershellforms.h"
#include "shell/seeddata.h"

#include <QApplication>
#include <QMessageBox>

namespace Startup {

QString connectionErrorText() { return QStringLiteral("无法连接到指定的数据库！请重试！"); }
QString connectionErrorCaption() { return QStringLiteral("错误"); }

std::unique_ptr<ShopDatabase> connectDatabase(TDM1& dm, const ShopPaths& paths, QString* reason) {
    auto database = std::make_unique<ShopDatabase>(dm.ADOConnection1(), paths);
    try {
        database->open(&SeedData::writeFirstStart);
    } catch (const ShopDatabase::Refused& refused) {
        if (reason) *reason = refused.reason;
        return nullptr;
    }
    return database;
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("laundryshop"));
    QApplication::setApplicationDisplayName(applicationTitle());

    SingleInstance instance;
    if (!instance.acquire()) return 0;

    const ShopPaths paths = ShopPaths::fromEnvironment();
    TDM1 dm;
    QString reason;
    const std::unique_ptr<ShopDatabase> database = connectDatabase(dm, paths, &reason);
    if (!database) {
        QMessageBox::critical(nullptr, connectionErrorCaption(), connectionErrorText());
        return 1;
    }

    ProgramSettings settings(paths.iniFile());
    WidgetPrompt prompt;
    SystemClock clock;
    SystemDesktop desktop;
    Session session;
    Context context{dm.ADOConnection1(), prompt, clock, settings, desktop, paths, session};
    SystemPrintBackend printer;
    context.print = &printer;

    FormCatalog catalog;
    registerShellForms(catalog);
    registerMembersForms(catalog);
    registerOrdersForms(catalog);
    registerGoodsForms(catalog);
    registerReportsForms(catalog);

    TMAIN main(context, catalog);
    prompt.setParent(&main);
    printer.setPreviewParent(&main);
    catalog.createLongLived(context, &main);
    main.showMaximized();
    return QApplication::exec();
}

}  // namespace Startup
