#pragma once

#include <QString>
#include <memory>

#include "benchdialogs.h"
#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "quietprompt.h"
#include "shell/common/context.h"
#include "shell/common/session.h"
#include "shell/common/shopevents.h"

// A shop folder opened the way the program opens it (a new shop is created and seeded
// as at the first start), with the administrator logged in and a context the
// services run on, its dialogs answered by BenchDialogs.
class BenchShop {
  public:
    explicit BenchShop(const QString& folder);
    ~BenchShop();

    Context& context() { return *context_; }
    QuietPrompt& prompt() { return prompt_; }
    const ShopPaths& paths() const { return paths_; }

  private:
    ShopPaths paths_;
    TDM1 dm_;
    std::unique_ptr<ShopDatabase> database_;
    ProgramSettings settings_;
    Session session_;
    ShopEvents events_;
    QuietPrompt prompt_;
    BenchDialogs dialogs_;
    SystemClock clock_;
    RecordingDesktop desktop_;
    std::unique_ptr<Context> context_;
};
