#pragma once

class FormCatalog;

// Registers this subsystem's forms with the main window's catalogue.
void registerGoodsForms(FormCatalog& catalog);
