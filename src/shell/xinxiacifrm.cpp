/*
 * An AttributeAddDialog bound to the defects list, so entries it adds go there.
 */
#include "shell/xinxiacifrm.h"

#include "shell/attributelist.h"

Txinxiaci::Txinxiaci(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::defects(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinxiaci"));
}
