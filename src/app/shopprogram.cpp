#include "app/shopprogram.h"

#include "app/startup.h"

ShopProgram::ShopProgram(const ShopPaths& paths, Prompt& prompt, Clock& clock, Desktop& desktop)
    : dm_(std::make_unique<TDM1>()),
      settings_(paths.iniFile()),
      // The dialogs are built after the context and reached only once the forms exist.
      context_(std::make_unique<Context>(Context{dm_->ADOConnection1(), prompt, clock, settings_,
                                                 desktop, paths, session_, events_, dialogs_})) {}

// The main window and the long-lived forms it owns go before the connection they use.
ShopProgram::~ShopProgram() {
    main_.reset();
    database_.reset();
    dm_.reset();
}

std::unique_ptr<ShopProgram> ShopProgram::start(const ShopPaths& paths, Prompt& prompt,
                                                Clock& clock, Desktop& desktop,
                                                const Registration& registerForms) {
    std::unique_ptr<ShopProgram> program(new ShopProgram(paths, prompt, clock, desktop));
    QString reason;
    program->database_ = Startup::connectDatabase(*program->dm_, paths, &reason, &prompt);
    if (!program->database_) {
        // The refusal keeps its text and tells the cause on a second line.
        QString text = Startup::connectionErrorText();
        if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
        prompt.message(Startup::connectionErrorCaption(), text, Prompt::Icon::Error);
        return nullptr;
    }
    if (registerForms) registerForms(program->catalog_);
    program->main_ = std::make_unique<TMAIN>(*program->context_, program->catalog_);
    program->context_->frame = program->main_.get();
    program->catalog_.createLongLived(*program->context_, program->main_.get());
    return program;
}
