#pragma once

#include "shell/frame/mainmenutable.h"

class FormCatalog;
class MainFrame;
struct Context;

// Carries out what a main-window entry stands for: the administrator check and the
// confirmations first, then the MDI child, modal form, long-lived form or command.
// An entry whose form or command is not registered does nothing.
class MainDispatch {
  public:
    MainDispatch(Context& context, FormCatalog& catalog, MainFrame& frame);

    void run(const MainMenuTable::Entry& entry);

  private:
    bool passesChecks(const QString& component);
    void openChild(const QString& className, const QString& caption);
    void openModal(const QString& className);
    void showLongLived(const QString& instanceName, bool modal);

    Context& context_;
    FormCatalog& catalog_;
    MainFrame& frame_;
};
