#pragma once

#include <memory>

#include "app/shopdialogs.h"
#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/ini/programsettings.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/session.h"
#include "shell/common/shopevents.h"
#include "shell/frame/mainfrm.h"

// Everything that lives for one run of the program, built in the start-up order:
// the data module with its open database, the settings, the operator's session, the
// cross-form notices, the catalogue of forms, the main window and then the long-lived
// forms.
class ShopProgram {
  public:
    using Registration = std::function<void(FormCatalog&)>;

    ~ShopProgram();

    // Opens the database and builds the forms. When the database cannot be used it
    // shows the connection error through `prompt` and returns null before any form
    // exists.
    static std::unique_ptr<ShopProgram> start(const ShopPaths& paths, Prompt& prompt, Clock& clock,
                                              Desktop& desktop, const Registration& registerForms);

    TMAIN& main() { return *main_; }
    Context& context() { return *context_; }
    FormCatalog& catalog() { return catalog_; }

  private:
    ShopProgram(const ShopPaths& paths, Prompt& prompt, Clock& clock, Desktop& desktop);

    std::unique_ptr<TDM1> dm_;
    std::unique_ptr<ShopDatabase> database_;
    ProgramSettings settings_;
    Session session_;
    ShopEvents events_;
    std::unique_ptr<Context> context_;
    FormCatalog catalog_;
    ShopDialogs dialogs_{catalog_};
    std::unique_ptr<TMAIN> main_;
};
