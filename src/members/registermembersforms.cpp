#include "members/registermembersforms.h"

#include "shell/common/formcatalog.h"

void registerMembersForms(FormCatalog& catalog) { Q_UNUSED(catalog); }
