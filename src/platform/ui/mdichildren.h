#pragma once

#include <QString>

class QMdiArea;
class QWidget;

// Opening a window as an MDI child by its caption: an open child with exactly that
// caption is restored and brought to the front instead of opening a second one.
namespace MdiChildren {

// True when an open child with the caption (compared exactly) was brought to the front.
bool activateByCaption(QMdiArea& area, const QString& caption);

// Adds `form` as a child that frees itself on close, with the caption, and shows it.
void open(QMdiArea& area, QWidget* form, const QString& caption);

}  // namespace MdiChildren
