#pragma once

#include <QPoint>
#include <QString>

class QMdiArea;
class QWidget;

// Opening a window as an MDI child by its caption: an open child with exactly that
// caption is restored and brought to the front instead of opening a second one.
namespace MdiChildren {

// True when an open child with the caption (compared exactly) was brought to the front.
bool activateByCaption(QMdiArea& area, const QString& caption);

// Adds `form` as a child that frees itself on close, with the caption, and shows it.
// The frame takes the form's title-bar buttons (its window hints; a form that sets
// none gets minimise, maximise and close). A form that set its own size keeps it where
// the area has the room; in a smaller area the child is shrunk and moved to lie within
// it, never below its minimum size.
void open(QMdiArea& area, QWidget* form, const QString& caption);

// Called by a form whose size is part of its design, before it is opened as a child:
// it keeps that size in any area, and the area scrolls to a child larger than itself.
void keepSize(QWidget* form);

// Called by a form whose window can be minimised and closed but not maximised,
// before it is opened as a child.
void withoutMaximise(QWidget* form);

// What a form shown as a child does to its own frame: the main window wraps it in a
// sub-window, so placing and closing act on that frame when there is one.
// Moves the form's frame (or the form itself when it has none) to `topLeft`; a child
// that would then reach past the area's edge goes as far as it has to back into it.
void place(QWidget* form, const QPoint& topLeft);
// Closes the form's frame, which frees it, or the form when it stands alone.
void close(QWidget* form);

}  // namespace MdiChildren
