/*
 * Finds a form's MDI sub-window frame, or else the form itself, and moves or closes whichever it
 * finds.
 */
#include "shell/mdiform.h"

#include <QMdiSubWindow>

namespace {

QWidget* frameOf(QWidget* form) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : form;
}

}  // namespace

namespace MdiForm {

void place(QWidget* form, const QPoint& topLeft) { frameOf(form)->move(topLeft); }

void close(QWidget* form) { frameOf(form)->close(); }

}  // namespace MdiForm
