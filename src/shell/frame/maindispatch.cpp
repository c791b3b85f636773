/*
 * Runs a main-window entry: passesChecks applies the administrator refusal and each confirmation,
 * then the entry's Opens kind decides how its target is reached, from an MDI child reused by
 * caption, a modal form freed after exec or a long-lived instance shown, to a catalogue command,
 * another item pressed, the window closed or a shared document opened.
 */
#include "shell/frame/maindispatch.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"
#include "shell/frame/mainmenuchecks.h"

namespace {

// Frees a form created for one use however its dialog ends, unless something else
// (its owner, its own close) freed it first.
class FreeOnExit {
  public:
    explicit FreeOnExit(QWidget* form) : form_(form) {}
    // QPointer becomes null once the form is deleted elsewhere, and deleting null does nothing, so
    // the form is never freed twice.
    ~FreeOnExit() { delete form_.data(); }
    FreeOnExit(const FreeOnExit&) = delete;
    FreeOnExit& operator=(const FreeOnExit&) = delete;

  private:
    QPointer<QWidget> form_;
};

}  // namespace

MainDispatch::MainDispatch(Context& context, FormCatalog& catalog, MainFrame& frame)
    : context_(context), catalog_(catalog), frame_(frame) {}

void MainDispatch::run(const MainMenuTable::Entry& entry) {
    using MainMenuTable::Opens;
    // A refused check stops before any form is created or command run.
    if (!passesChecks(entry.component)) return;
    switch (entry.opens) {
        case Opens::Child:
            openChild(entry.target, entry.childCaption);
            break;
        case Opens::Modal:
            openModal(entry.target);
            break;
        case Opens::Show:
            showLongLived(entry.target, false);
            break;
        case Opens::ShowModal:
            showLongLived(entry.target, true);
            break;
        case Opens::Command:
            catalog_.run(entry.component, context_, frame_.frameWidget());
            break;
        case Opens::Clicks:
            frame_.pressItem(entry.target);
            break;
        case Opens::CloseWindow:
            frame_.frameWidget()->close();
            break;
        case Opens::OpenShareFile:
            context_.desktop.openDocument(context_.paths.shareFile(entry.target));
            break;
        case Opens::Menu:
        case Opens::Separator:
        // These kinds only shape the menus and the tool bar, so running them does nothing.
        case Opens::DropDown:
            break;
    }
}

bool MainDispatch::passesChecks(const QString& component) {
    if (const auto* refusal = MainMenuChecks::adminRefusal(component)) {
        if (!context_.session.requireAdministrator(context_.prompt, refusal->caption,
                                                   refusal->text))
            return false;
    }
    if (const auto* questions = MainMenuChecks::confirmations(component)) {
        // Questions are asked in order; the first Cancel stops and the later ones are not asked.
        for (const QString& text : questions->texts)
            if (!context_.prompt.okCancel(questions->caption, text, Prompt::Icon::Question))
                return false;
    }
    return true;
}

void MainDispatch::openChild(const QString& className, const QString& caption) {
    // An open child with the same caption is brought forward instead of a second one being made.
    if (frame_.ActivateChildByCaption(caption)) return;
    if (QWidget* form = catalog_.create(className, context_, frame_.frameWidget()))
        frame_.openChild(form, caption);
}

void MainDispatch::openModal(const QString& className) {
    QWidget* form = catalog_.create(className, context_, frame_.frameWidget());
    if (!form) return;
    // Placed after the null check and before exec, so the form is deleted on every way out of this
    // scope, an exception from exec included.
    const FreeOnExit freeOnExit(form);
    // Modal forms are dialogs by the catalogue's contract; anything else is not shown.
    if (auto* dialog = qobject_cast<QDialog*>(form)) dialog->exec();
}

void MainDispatch::showLongLived(const QString& instanceName, bool modal) {
    QWidget* form = catalog_.instance(instanceName);
    if (!form) return;
    auto* dialog = qobject_cast<QDialog*>(form);
    if (modal && dialog) {
        dialog->exec();
        return;
    }
    // A form that is not a dialog cannot exec, so it blocks the whole application while show()
    // returns at once.
    if (modal) form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
}
