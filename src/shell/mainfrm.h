#pragma once

#include <QMainWindow>

class FormCatalog;
class QMdiArea;
class Session;
struct Context;

// The program's frame: menus, tool bar, status bar, background, and the dispatch of
// every menu item to the forms of all subsystems.
class TMAIN : public QMainWindow {
    Q_OBJECT
public:
    TMAIN(Context& context, FormCatalog& catalog, QWidget* parent = nullptr);

    // Brings the open MDI child with exactly this caption to the front.
    bool ActivateChildByCaption(const QString& caption);

    // The login's routine: enables the items and buttons the operator's rights allow.
    void applyRights(const Session& session);

    QMdiArea* mdiArea() const { return mdiArea_; }

private:
    Context& context_;
    FormCatalog& catalog_;
    QMdiArea* mdiArea_ = nullptr;
};
