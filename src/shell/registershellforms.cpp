#include "shell/registershellforms.h"

#include "shell/common/formcatalog.h"
#include "shell/registermaintenanceforms.h"

void registerShellForms(FormCatalog& catalog) { registerMaintenanceForms(catalog); }
