#include "shell/catalogues/xinxiacifrm.h"

#include "shell/catalogues/attributelist.h"

// Sets up the shared attribute add dialog on the defects list, passing the refresh through; only
// the object name is its own.
Txinxiaci::Txinxiaci(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::defects(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinxiaci"));
}
