#pragma once

#include <QHash>
#include <QMainWindow>

#include "shell/common/mainframe.h"
#include "shell/frame/maindispatch.h"

class FormCatalog;
class MarqueeLabel;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class Session;
struct Context;

// The program's frame: menus, tool bar, status bar, background, the hand-over to the
// login, and the dispatch of every menu item and tool button to the forms of all
// subsystems.
class TMAIN final : public QMainWindow, public MainFrame {
    Q_OBJECT
  public:
    TMAIN(Context& context, FormCatalog& catalog, QWidget* parent = nullptr);

    bool ActivateChildByCaption(const QString& caption) override;
    void openChild(QWidget* form, const QString& caption) override;
    void pressItem(const QString& component) override;
    void applyAppearance() override;
    void terminate() override;
    QWidget* frameWidget() override { return this; }

    // The login's routine: enables the items and buttons the operator's rights allow
    // and disables the other rights-governed ones.
    void applyRights(const Session& session);

    QMdiArea* mdiArea() const { return mdiArea_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildClientArea();
    void startTimers();
    void addEntry(const MainMenuTable::Entry& entry);
    void setComponentEnabled(const QString& component, bool enabled);
    void logIn();
    void remindFirstRun();
    void centreLabel();
    void keepUnderTheWorkArea();
    void showClock();

    Context& context_;
    FormCatalog& catalog_;
    MainDispatch dispatch_;
    QMdiArea* mdiArea_ = nullptr;
    QHash<QString, QMenu*> menus_;
    QToolBar* toolBar_ = nullptr;
    QWidget* toolRows_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* centreLabel_ = nullptr;
    QLabel* operatorPane_ = nullptr;
    MarqueeLabel* marquee_ = nullptr;
    QLabel* clockPane_ = nullptr;
    QTimer* loginTimer_ = nullptr;
    QTimer* reminderTimer_ = nullptr;
    bool shownOnce_ = false;
    bool appearanceShown_ = false;
    bool terminating_ = false;
};
