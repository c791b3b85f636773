/*
 * Gives the tests one key press as the X server sees it, sent through a short-lived X connection
 * of its own. Each call opens the display from $DISPLAY, checks for XTest, sends Alt down, key
 * down, key up and Alt up in that order, and closes the connection.
 */
#include "xtestkeys.h"

// Xlib's macros clash with Qt's names: this file includes no Qt.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace XTestKeys {

bool press(const char* keysym, bool alt) {
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (d == nullptr || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        if (d != nullptr) XCloseDisplay(d);
        return false;
    }
    const KeyCode key = XKeysymToKeycode(d, XStringToKeysym(keysym));
    const KeyCode altKey = XKeysymToKeycode(d, XStringToKeysym("Alt_L"));
    // A keysym with no key on this keyboard maps to code 0. In that case nothing is sent at all,
    // rather than a press with Alt but no key.
    const bool ok = key != 0 && (!alt || altKey != 0);
    if (ok) {
        if (alt) XTestFakeKeyEvent(d, altKey, True, CurrentTime);
        XTestFakeKeyEvent(d, key, True, CurrentTime);
        XTestFakeKeyEvent(d, key, False, CurrentTime);
        if (alt) XTestFakeKeyEvent(d, altKey, False, CurrentTime);
    }
    // Flushes the faked events to the server before the connection closes.
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

}  // namespace XTestKeys
