#pragma once

#include <QShowEvent>

// A window that starts over when it is shown (its filters back to today, its list read
// again) does so when the program opens it, not when the window system brings it back:
// a window restored from minimised keeps what the operator had. The program's show()
// sends the window a show event of its own; a restore sends only the window system's.
inline bool opensWindow(const QShowEvent* event) { return !event->spontaneous(); }
