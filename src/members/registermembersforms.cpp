#include "members/registermembersforms.h"

#include "members/sms/registersmsforms.h"
#include "shell/common/formcatalog.h"

void registerMembersForms(FormCatalog& catalog) { registerSmsForms(catalog); }
