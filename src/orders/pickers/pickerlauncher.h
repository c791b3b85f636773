#pragma once

#include "orders/pickers/pickerkind.h"

class FormCatalog;
class PickerDesk;
class QWidget;
struct Context;
struct PopupSettings;

// The receiving desk's picker launchers (PickService … PickTag) and the chain of them
// started from its service field: each checks its catalogue, shows its picker
// modally over the desk's window (or the empty-catalogue message) and copies the pick
// into the desk.
class PickerLauncher {
  public:
    PickerLauncher(Context& context, FormCatalog& catalog, PickerDesk& desk, QWidget& deskWindow)
        : context_(context), catalog_(catalog), desk_(desk), deskWindow_(deskWindow) {}

    void launch(PickerKind kind);
    // Service and item always, then the pickers the pop-up settings ask for. Every
    // step runs whatever the one before did.
    void chain(const PopupSettings& popups);
    // Colour, brand, defects, accessories and tag, each as its key says.
    void optional(const PopupSettings& popups);

  private:
    Context& context_;
    FormCatalog& catalog_;
    PickerDesk& desk_;
    QWidget& deskWindow_;
};
