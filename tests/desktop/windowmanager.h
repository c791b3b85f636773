#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the window manager says of the screen, asked over an X connection of the test's
// own (the display in $DISPLAY), not through Qt: the windows are X client windows, as
// QWidget::winId() names them.
class WindowManagerView {
  public:
    using Window = unsigned long;

    WindowManagerView();
    ~WindowManagerView();
    WindowManagerView(const WindowManagerView&) = delete;
    WindowManagerView& operator=(const WindowManagerView&) = delete;

    bool connected() const { return display_ != nullptr; }
    // _NET_ACTIVE_WINDOW: the window with the keyboard; 0 when none.
    Window activeWindow() const;
    // _NET_CLIENT_LIST_STACKING: the managed windows, bottom to top.
    std::vector<Window> stacking() const;
    // _NET_WM_STATE holds both maximised states.
    bool maximized(Window window) const;
    // _NET_WM_STATE holds the hidden state: the window is minimised.
    bool minimized(Window window) const;
    // A rectangle of the screen, in its pixels.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // _NET_FRAME_EXTENTS: the frame's width on each side of the window; none until the
    // window manager has framed the window.
    struct Extents {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    std::optional<Extents> frameExtents(Window window) const;
    // Where the X server has the window (its client area, without the frame) on the
    // screen; none when it has no such window.
    std::optional<Rect> placeOnScreen(Window window) const;
    // The name the window manager shows (_NET_WM_NAME), for messages.
    std::string name(Window window) const;
    // Asks the window manager to close `window`, as its close box does
    // (_NET_CLOSE_WINDOW); false without a connection.
    bool close(Window window) const;

  private:
    bool inState(Window window, const char* state) const;
    std::vector<unsigned long> cardinals(Window window, const char* property,
                                         const char* type) const;
    void* display_ = nullptr;
};

// A bar-code scanner as the X server sees one: each character a real key press and
// release through XTest, one every `interval`, then Return; the keys go to the window the
// window manager gave the focus. It types from a thread of its own, so the program takes
// the keys while they come, as it does a scanner's. Its X connection is opened and closed
// on the thread that makes and ends the scanner: Xlib's connections are opened and closed
// safely on one thread only, and a scanner can start while the last one's thread ends.
class XTestScanner {
  public:
    XTestScanner(std::string code, std::chrono::milliseconds interval);
    ~XTestScanner();
    XTestScanner(const XTestScanner&) = delete;
    XTestScanner& operator=(const XTestScanner&) = delete;

    bool done() const { return done_; }
    // False when the X server has no XTest or no key for a character.
    bool ok() const { return ok_; }

  private:
    void run(const std::string& code, std::chrono::milliseconds interval);
    void* display_ = nullptr;
    std::atomic<bool> done_{false};
    std::atomic<bool> ok_{true};
    std::thread thread_;
};
