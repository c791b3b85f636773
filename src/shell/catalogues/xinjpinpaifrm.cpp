#include "shell/catalogues/xinjpinpaifrm.h"

#include "shell/catalogues/attributelist.h"

// Sets up the shared attribute add dialog on the brands list, passing the refresh through; only
// the object name is its own.
Txinjpinpai::Txinjpinpai(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::brands(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinjpinpai"));
}
