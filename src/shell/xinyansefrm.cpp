/*
 * An AttributeAddDialog bound to the colours list, so entries it adds go there.
 */
#include "shell/xinyansefrm.h"

#include "shell/attributelist.h"

Txinyanse::Txinyanse(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::colours(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinyanse"));
}
