#include "platform/ui/shownover.h"

#include <QApplication>
#include <QDialog>

namespace {

// The dialog that closed last and the window it was shown over.
QPointer<QWidget> lastClosed;
QPointer<QWidget> lastOpener;

// The window a hidden dialog was shown over: where the operator went back to.
QWidget* shownUnder(QWidget* window) {
    if (window == lastClosed && lastOpener) return lastOpener->window();
    if (QWidget* owner = window->parentWidget()) return owner->window();
    return nullptr;
}

}  // namespace

ShownOver::ShownOver(QWidget& dialog, QWidget* opener) : dialog_(&dialog) {
    if (opener == nullptr || !dialog.isWindow()) return;
    QWidget* window = opener->window();
    if (window == &dialog || window->windowHandle() == nullptr) return;
    opener_ = window;
    // The dialog's own window exists from here on; it would at its first showing.
    // Created, not asked for by winId(): that marks the dialog native, and Qt then gives
    // every other child of the dialog's owner a native window too (for the main window
    // its bars, its caption and, through the MDI area, every child), stacked as they
    // come rather than as they lie, so that the caption can end up over the children.
    dialog.createWinId();
    QWindow* handle = dialog.windowHandle();
    if (handle == nullptr) return;
    ownOwner_ = handle->transientParent();
    handle->setTransientParent(window->windowHandle());
    changed_ = true;
}

ShownOver::~ShownOver() {
    if (!dialog_) return;
    lastClosed = dialog_;
    lastOpener = opener_;
    if (changed_ && dialog_->windowHandle()) dialog_->windowHandle()->setTransientParent(ownOwner_);
}

QWidget* ShownOver::windowInFront() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    // While the focus passes from a dialog that closed to the window under it, the
    // program has no active window: the focus is on its way to that window.
    if (active == nullptr && lastOpener) active = lastOpener->window();
    // A chain of dialogs closed one after another ends at a window still showing.
    for (int step = 0; active != nullptr && !active->isVisible() && step < 8; ++step)
        active = shownUnder(active);
    return active != nullptr && active->isVisible() ? active : nullptr;
}

int execOver(QDialog& dialog, QWidget* opener) {
    const ShownOver over(dialog, opener != nullptr ? opener : ShownOver::windowInFront());
    return dialog.exec();
}
