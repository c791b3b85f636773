/*
 * An AttributeAddDialog bound to the accessories list, so entries it adds go there.
 */
#include "shell/xinfujianfrm.h"

#include "shell/attributelist.h"

Txinfujian::Txinfujian(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::accessories(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinfujian"));
}
