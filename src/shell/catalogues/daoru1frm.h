#pragma once

#include "platform/export/sheetimportform.h"

struct Context;

// The catalogue import from an Excel sheet: the sheet front end set up with the
// catalogue's instructions, its row action and its success text.
class Tdaoru1 : public SheetImportForm {
    Q_OBJECT
  public:
    Tdaoru1(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);
};
