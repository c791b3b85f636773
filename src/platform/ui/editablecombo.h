#pragma once

class QComboBox;

// Makes `box` a list the operator may also type into, where what is typed is what the
// box holds. Nothing drops down while the operator types, so the first click after
// typing reaches what it is aimed at; the list opens as a plain list's does (Alt+Down,
// F4, its arrow), and there Up/Down and Enter or a click pick an item. Nothing is ever
// filled in on its own: no completion in place, no swap for an item that matches the
// text but for case, no typed text added to the list.
//
// `activated` (and `textActivated`) come only from a choice: an item picked from the
// opened list, or stepped to by Up/Down while it is closed. Qt's editable box also
// emits them when the field is left (Enter, Tab, a click away, the list opening) with
// a text that equals an item; here leaving only makes that item the current one, so a
// form that acts on a choice acts on nothing the operator did not choose, and Esc in
// the opened list leaves the focus in the box with the text as typed. The key that
// picks an item or closes the list does nothing more.
void makeEditable(QComboBox* box);
