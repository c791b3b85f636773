#include "orders/registerordersforms.h"

#include "shell/common/formcatalog.h"

void registerOrdersForms(FormCatalog& catalog) { Q_UNUSED(catalog); }
