#pragma once

#include "platform/db/connection.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "platform/ui/prompt.h"
#include "shell/common/session.h"

class MainFrame;
class ParameterDialogs;
class PrintBackend;
class ShopEvents;

// What every form and service reaches the outside through: the connection, the
// prompt, the clock, the settings file, the desktop, the shop's folders, the
// logged-in operator, the cross-form notices and the parameter-block dialogs, and the
// main window and the print backend once they exist. Passed in, never reached as a
// global.
struct Context {
    Connection& db;
    Prompt& prompt;
    Clock& clock;
    ProgramSettings& settings;
    Desktop& desktop;
    const ShopPaths& paths;
    Session& session;
    ShopEvents& events;
    ParameterDialogs& dialogs;
    MainFrame* frame = nullptr;
    PrintBackend* print = nullptr;
};
