#include "goods/registergoodsforms.h"

#include "shell/common/formcatalog.h"

void registerGoodsForms(FormCatalog& catalog) { Q_UNUSED(catalog); }
