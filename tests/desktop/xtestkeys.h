#pragma once

// A keyboard as the X server sees one: a key pressed and released through XTest, so it
// goes where the window manager sends keys (to the active window, or to the window
// manager itself for its own bindings such as Alt+F4).
namespace XTestKeys {

// Presses and releases the key of the X key symbol named `keysym` ("Down", "F4"), with
// Alt held when `alt`; false when the X server has no XTest or no such key.
bool press(const char* keysym, bool alt = false);

}  // namespace XTestKeys
