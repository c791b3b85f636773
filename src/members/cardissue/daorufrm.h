#pragma once

#include "platform/export/sheetimportform.h"

struct Context;

// The member import from an Excel sheet, shown by the card issue form.
class Tdaoru : public SheetImportForm {
    Q_OBJECT
  public:
    explicit Tdaoru(Context& context, QWidget* parent = nullptr);
};
