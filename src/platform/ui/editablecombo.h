#pragma once

class QComboBox;

// Makes `box` a list the operator may also type into, where what is typed is what the
// box holds: as the text is typed, the items that begin with it drop down to be picked
// (by the arrow keys and Enter, or a click), but none is ever filled in on its own.
// Qt's default for an editable box completes the text in place, so that Enter or Tab
// after "8" keeps "8.5", and on Enter it swaps the text for an item that matches it
// but for case; neither happens here, and no typed text is added to the list.
// Enter with nothing picked closes the list and goes on as Enter does in the field.
void makeEditable(QComboBox* box);
