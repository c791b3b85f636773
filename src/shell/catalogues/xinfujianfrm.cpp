#include "shell/catalogues/xinfujianfrm.h"

#include "shell/catalogues/attributelist.h"

// Sets up the shared attribute add dialog on the accessories list, passing the refresh through;
// only the object name is its own.
Txinfujian::Txinfujian(Context& context, std::function<void()> refreshList, QWidget* parent)
    : AttributeAddDialog(context, AttributeList::accessories(), std::move(refreshList), parent) {
    setObjectName(QStringLiteral("xinfujian"));
}
