#pragma once

#include "shell/catalogues/attributeadddialog.h"

// The add dialog of the 备注(瑕疵) list.
class Txinxiaci : public AttributeAddDialog {
    Q_OBJECT
  public:
    Txinxiaci(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);
};
