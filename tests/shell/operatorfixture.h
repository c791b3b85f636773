#pragma once

#include <QSet>
#include <QString>

#include "support/tempshop.h"

// Rows of `操作员` written and read straight through SQL, so the tests do not lean on
// the store they check.
namespace OperatorFixture {

void addOperator(TempShop& shop, const QString& code, const QString& name, const QString& password,
                 const QSet<int>& rights = {});
// The right columns ("1" … "40") that are Yes in the operator's row.
QSet<int> storedRights(TempShop& shop, const QString& code);
QString storedPassword(TempShop& shop, const QString& code);
QSet<int> columns(int from, int to);

}  // namespace OperatorFixture
