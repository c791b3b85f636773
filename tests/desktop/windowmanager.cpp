/*
 * Two X clients on their own display connections. WindowManagerView reads the window manager's
 * standard hints (active window, stacking list, window state, frame extents), finds a window's
 * place on screen and asks the manager to close a window; each query gives an empty, false, zero
 * or nullopt answer when no display could be opened. XTestScanner types a string and then Return
 * as fake key presses on a background thread. Its ok_ and done_ flags report the outcome, and its
 * destructor joins that thread before closing the connection it uses.
 */
#include "windowmanager.h"

// Xlib's macros (None, KeyPress, Bool …) clash with Qt's names: this file includes no Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// display_ is held untyped; dpy restores the Xlib type at each use.
Display* dpy(void* display) { return static_cast<Display*>(display); }

}  // namespace

WindowManagerView::WindowManagerView() : display_(XOpenDisplay(nullptr)) {}

WindowManagerView::~WindowManagerView() {
    if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

// Returns the property's 32-bit items, or an empty list when there is no display, the request
// fails, the property is missing or its format is not 32.
std::vector<unsigned long> WindowManagerView::cardinals(Window window, const char* property,
                                                        const char* type) const {
    std::vector<unsigned long> values;
    if (display_ == nullptr) return values;
    Display* d = dpy(display_);
    // Zero stands for the root window, which carries the active-window and stacking hints.
    if (window == 0) window = DefaultRootWindow(d);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 4096 items and does not delete the property; the remainder reported in after
    // is ignored.
    const int status = XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 4096,
                                          False, XInternAtom(d, type, False), &actualType, &format,
                                          &count, &after, &data);
    if (status == Success && data != nullptr && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Freed whenever Xlib returned data, including when the format was rejected.
    if (data != nullptr) XFree(data);
    return values;
}

// Asks the window manager to close the window as a user would. True means the request was sent,
// not that the window closed.
bool WindowManagerView::close(Window window) const {
    auto* d = static_cast<Display*>(display_);
    if (d == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // a pager's request: the user's own
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Flushes the request to the server before returning.
    XSync(d, False);
    return true;
}

WindowManagerView::Window WindowManagerView::activeWindow() const {
    const std::vector<unsigned long> active = cardinals(0, "_NET_ACTIVE_WINDOW", "WINDOW");
    return active.empty() ? 0 : active.front();
}

std::vector<WindowManagerView::Window> WindowManagerView::stacking() const {
    // The managed windows from bottom to top, as the stacking hint lists them.
    return cardinals(0, "_NET_CLIENT_LIST_STACKING", "WINDOW");
}

// True only when the state atom appears among the window's _NET_WM_STATE atoms.
bool WindowManagerView::inState(Window window, const char* state) const {
    if (display_ == nullptr) return false;
    const Atom wanted = XInternAtom(dpy(display_), state, False);
    for (unsigned long held : cardinals(window, "_NET_WM_STATE", "ATOM"))
        if (held == wanted) return true;
    return false;
}

// Both axes are required: a window maximised only vertically counts as not maximised.
bool WindowManagerView::maximized(Window window) const {
    return inState(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           inState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool WindowManagerView::minimized(Window window) const {
    return inState(window, "_NET_WM_STATE_HIDDEN");
}

std::optional<WindowManagerView::Extents> WindowManagerView::frameExtents(Window window) const {
    if (window == 0) return std::nullopt;
    const std::vector<unsigned long> sides = cardinals(window, "_NET_FRAME_EXTENTS", "CARDINAL");
    // Four sides (left, right, top, bottom); any other count is treated as absent.
    if (sides.size() != 4) return std::nullopt;
    return Extents{int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
}

std::optional<WindowManagerView::Rect> WindowManagerView::placeOnScreen(Window window) const {
    if (display_ == nullptr || window == 0) return std::nullopt;
    Display* d = dpy(display_);
    ::Window root = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // XGetGeometry gives the size; the origin is mapped to root coordinates, so a window at 5,20
    // inside a frame at 100,50 yields 105,70, excluding the frame.
    if (!XGetGeometry(d, window, &root, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect{x, y, int(width), int(height)};
}

std::string WindowManagerView::name(Window window) const {
    if (display_ == nullptr || window == 0) return "(none)";
    Display* d = dpy(display_);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text = "0x";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Hex digits are prepended from the low nibble up; zero was handled above, so the result is
    // never empty.
    for (unsigned long w = window; w != 0; w >>= 4) hex.insert(hex.begin(), digits[w & 15]);
    text += hex;
    // The title is added only when it is an 8-bit UTF8_STRING; count is its byte length.
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 8)
        text += " \"" + std::string(reinterpret_cast<const char*>(data), count) + "\"";
    if (data != nullptr) XFree(data);
    return text;
}

XTestScanner::XTestScanner(std::string code, std::chrono::milliseconds interval)
    : display_(XOpenDisplay(nullptr)) {
    Display* d = dpy(display_);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Asked here too: the extension's first use keeps a record of the connection in
    // Xlib's shared lists.
    if (d == nullptr || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        // With no connection or no XTest, no thread starts and done_ is set so that waiters
        // return.
        ok_ = false;
        done_ = true;
        return;
    }
    thread_ = std::thread([this, code = std::move(code), interval] { run(code, interval); });
}

XTestScanner::~XTestScanner() {
    // The thread uses display_, so it must finish before the connection closes.
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

void XTestScanner::run(const std::string& code, std::chrono::milliseconds interval) {
    Display* d = dpy(display_);
    // A press is a down and an up event, flushed, then a pause; an unmapped symbol clears ok_ and
    // is skipped, and typing continues.
    auto press = [&](KeySym symbol) {
        const KeyCode key = XKeysymToKeycode(d, symbol);
        if (key == 0) {
            ok_ = false;
            return;
        }
        XTestFakeKeyEvent(d, key, True, CurrentTime);
        XTestFakeKeyEvent(d, key, False, CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(interval);
    };
    // Digits and capital-free letters are their own key symbols.
    for (char c : code) press(static_cast<KeySym>(static_cast<unsigned char>(c)));
    press(XK_Return);
    // Waits until the server has handled every fake event before done_ is set.
    XSync(d, False);
    done_ = true;
}
