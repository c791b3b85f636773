#pragma once

// A keyboard as the X server sees one: each key a real press and release through XTest,
// going to the window that has the keyboard, as an operator's keys do, also to a list
// that drops down over it.
namespace XTestKeyboard {

enum class Key { Down, Escape, Return };

// Presses `key`, with Alt held down around it when `alt`; false when the X server has
// no XTest.
bool press(Key key, bool alt = false);
// Types `text`: digits, lower-case letters and the point, each its own key.
bool type(const char* text);

}  // namespace XTestKeyboard
