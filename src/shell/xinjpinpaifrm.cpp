/*
 * An AttributeAddDialog bound to the brands list, so entries it adds go there.
 */
#include "shell/xinjpinpaifrm.h"

#include "shell/attributelist.h"

Txinjpinpai::Txinjpinpai(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::brands(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinjpinpai"));
}
