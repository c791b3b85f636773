#include "xtestkeyboard.h"

// Xlib's macros clash with Qt's names: this file includes no Qt.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

namespace XTestKeyboard {

namespace {

// Presses the keys in order and releases them in reverse, so the first ones are held
// around the last.
bool chord(const std::vector<KeySym>& symbols) {
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (d == nullptr || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        if (d != nullptr) XCloseDisplay(d);
        return false;
    }
    std::vector<KeyCode> codes;
    for (KeySym symbol : symbols) codes.push_back(XKeysymToKeycode(d, symbol));
    bool ok = true;
    for (KeyCode code : codes) ok = ok && code != 0;
    if (ok) {
        for (KeyCode code : codes) XTestFakeKeyEvent(d, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(d, *code, False, CurrentTime);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

}  // namespace

bool press(Key key, bool alt) {
    const KeySym symbol = key == Key::Down ? XK_Down : key == Key::Escape ? XK_Escape : XK_Return;
    return alt ? chord({XK_Alt_L, symbol}) : chord({symbol});
}

bool type(const char* text) {
    for (const char* c = text; *c; ++c)
        if (!chord({*c == '.' ? static_cast<KeySym>(XK_period)
                              : static_cast<KeySym>(static_cast<unsigned char>(*c))}))
            return false;
    return true;
}

}  // namespace XTestKeyboard
