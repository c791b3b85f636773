#pragma once

#include <QFocusEvent>

// Whether a field gained or lost the focus within its window (a click, Tab, Enter,
// the program moving it), rather than through the window losing or regaining it
// around a message box, another window or a pop-up menu.
inline bool focusMovedWithinWindow(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}
