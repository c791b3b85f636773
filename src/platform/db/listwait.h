#pragma once

#include <exception>
#include <functional>

// A list's wait for a read beside the window (a new order, the rest of a set's ids, an
// aside footer): the window goes on painting and its timers run, but what the operator
// clicks, types or turns the wheel by meanwhile is refused, eaten rather than kept for
// after the wait, when other rows may stand where it was aimed. A request to close a
// window (its close box, the window manager's Alt+F4, a click on a button marked with
// kClosingButton) is taken once the wait is over; a wait that may be given up ends at
// once for it, so that the close question follows promptly, and for Esc.
namespace ListWait {

// The property (true) of a button that closes a window, such as the program's 退出.
inline constexpr char kClosingButton[] = "listWaitClosingButton";

enum class OnClose {
    // The wait goes on; the window is closed after it.
    Waits,
    // The wait ends at once, given up; the window is closed after it. Esc gives it up
    // too.
    GivesUp,
};

// Thrown where a wait given up leaves the list as it was: the guard of the slot that
// began it passes over it without a box.
class GivenUp : public std::exception {
  public:
    const char* what() const noexcept override;
};

// Waits until `ready(milliseconds)` is true; `ready` blocks on the read for at most that
// long. False when the wait was given up for a close request.
bool until(const std::function<bool(int milliseconds)>& ready, OnClose onClose);

// The same for what the window's thread learns as its events are taken (a result posted
// from a thread beside it): waits until `done()` holds.
bool untilDone(const std::function<bool()>& done, OnClose onClose);

// Whether a wait is running.
bool running();

// For tests: called at each turn of a wait once the window's events are taken; the wait
// holds while it returns true, its read done or not. An empty function removes it.
void setTurnHook(std::function<bool()> hook);

}  // namespace ListWait
