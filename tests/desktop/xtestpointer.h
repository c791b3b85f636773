#pragma once

// A mouse as the X server sees one: the pointer moved and its left button pressed and
// released through XTest, so the click goes to whatever window lies at that point of
// the screen, as an operator's would.
namespace XTestPointer {

// Clicks the left button at (x, y) in screen coordinates; false when the X server has
// no XTest.
bool click(int x, int y);

}  // namespace XTestPointer
