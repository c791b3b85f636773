#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "formstubs.h"
#include "shell/frame/mainfrm.h"
#include "support/tempshop.h"

// A main window over a fresh shop whose catalogue holds a stub for every form and
// command the menus open; the administrator is logged in with every right.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Builds (or builds again) the main window and the long-lived forms.
    void build();
    // Builds and enables what the session's rights allow, as the login does.
    void buildLoggedIn();
    void logInAs(const QString& code, const QList<int>& rights);

    QAction* action(const QString& component) const;
    class QToolButton* button(const QString& component) const;
    QString activeChildCaption() const;
    int childCount() const;

    TempShop shop;
    FormCatalog catalog;
    FormCatalog::Factory loginForm;  // set before build()
    QStringList log;
    std::unique_ptr<TMAIN> main;
};
