#pragma once

class FormCatalog;

// The recharge window and the two card journal histories, all MDI children by class.
void registerRechargeForms(FormCatalog& catalog);
