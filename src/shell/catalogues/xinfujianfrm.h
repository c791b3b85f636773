#pragma once

#include "shell/catalogues/attributeadddialog.h"

// The add dialog of the 附件 list.
class Txinfujian : public AttributeAddDialog {
    Q_OBJECT
  public:
    Txinfujian(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);
};
