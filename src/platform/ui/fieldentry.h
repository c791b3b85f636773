#pragma once

class QWidget;

// Where the program itself moves the focus into a field (Enter moving on, a refusal
// naming the field, a window's first field), the field is entered as Tab enters it:
// the text of a line edit, an editable box or a number box is selected, so that what
// the operator types replaces what the form filled in. Qt selects it only for Tab and
// shortcuts; the selection is made here also when the field has the focus already or
// its window is not yet active.
void enterField(QWidget* field);

// Selects the text a field holds, as entering it by Tab does; other widgets are left
// as they are.
void selectForTyping(QWidget* field);
