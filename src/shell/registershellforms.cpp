#include "shell/registershellforms.h"

#include "shell/common/formcatalog.h"

void registerShellForms(FormCatalog& catalog) { Q_UNUSED(catalog); }
