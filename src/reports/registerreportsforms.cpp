#include "reports/registerreportsforms.h"

#include "shell/common/formcatalog.h"

void registerReportsForms(FormCatalog& catalog) { Q_UNUSED(catalog); }
