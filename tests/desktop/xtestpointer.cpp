#include "xtestpointer.h"

// Xlib's macros clash with Qt's names: this file includes no Qt.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace XTestPointer {

bool click(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (d == nullptr || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        if (d != nullptr) XCloseDisplay(d);
        return false;
    }
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

}  // namespace XTestPointer
