#include "shell/catalogues/xinyansefrm.h"

#include "shell/catalogues/attributelist.h"

// Sets up the shared attribute add dialog on the colours list, passing the refresh through; only
// the object name is its own.
Txinyanse::Txinyanse(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::colours(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinyanse"));
}
