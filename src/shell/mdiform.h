#pragma once

#include <QPoint>

class QWidget;

// What a form shown as an MDI child does to its own frame: the main window wraps it
// in a sub-window, so placing and closing act on that frame when there is one.
namespace MdiForm {

// Moves the form's frame (or the form itself when it has none) to `topLeft`.
void place(QWidget* form, const QPoint& topLeft);
// Closes the form's frame, or the form when it stands alone.
void close(QWidget* form);

}  // namespace MdiForm
