#pragma once

class FormCatalog;

// The points forms: parameters, gift to one and to all, redemption and the ledger.
void registerPointsForms(FormCatalog& catalog);
