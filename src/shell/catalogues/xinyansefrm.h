#pragma once

#include "shell/catalogues/attributeadddialog.h"

// The add dialog of the 颜色 list.
class Txinyanse : public AttributeAddDialog {
    Q_OBJECT
  public:
    Txinyanse(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);
};
