#pragma once

#include <functional>

// Waits for what the window's thread learns as its event loop comes round (ids read
// beside it, the end of a search) with the window live: the windows paint, timers and
// reads go on, and Esc stops the wait. The operator's other keys and clicks meanwhile
// are dropped, not kept for later: they were aimed at rows the wait is about to change.
namespace LiveWait {

// Runs the event loop until `done()` holds (checked every few milliseconds); false when
// Esc stopped the wait first.
bool until(const std::function<bool()>& done);

}  // namespace LiveWait
