#pragma once

#include "shell/catalogues/attributeadddialog.h"

// The add dialog of the 品牌 list.
class Txinjpinpai : public AttributeAddDialog {
    Q_OBJECT
  public:
    Txinjpinpai(Context& context, std::function<void()> refreshList, QWidget* parent = nullptr);
};
