#pragma once

#include <QList>
#include <QString>

// Which menu items and tool buttons the operator's rights govern: the component and
// the right column ("1" … "40" of the operator's row) that enables it.
namespace MainRights {

struct ItemRight {
    QString component;
    int column;
};

const QList<ItemRight>& table();

}  // namespace MainRights
